/*
 * Holds the text of the two help files in the demo install folder and hands them out with their
 * target paths. documents returns a new list of (path, text) pairs: the read-me at the folder's
 * root, then the word-creation steps in its wd subfolder. Each raw literal is decoded as UTF-8.
 * The paths use forward slashes under c:/twdemo.
 */
#include "Documents.h"

namespace demo {

namespace {

// This is a raw string: line breaks and quotes stay as written, and the text ends at the first )"
// it contains, so edits must not add that sequence. The read-me names CAT, DOG and SUN as words
// that come with Database 1; they are the first three entries of demoWords. The av folder it
// describes is where recordingOf in the tests looks for each word's WAV.
const char* kReadme = R"(BRAINSPROUT - READ ME
=====================

Brainsprout helps a young child learn the alphabet, the numbers and the first
words. Friendly recorded voices name every letter, number and word, sing the
alphabet song, praise right answers and answer wrong keys, so the child hears
what they see. Everything works with the keyboard; the mouse works too.

Starting
--------
Start Brainsprout and the main menu appears. Press the red letter of an item
(or click it):

  A  Abc123    letters, numbers and counting
  W  Words     flash words: a word, its sound and its picture
  R  Reading   a picture story read aloud
  S  Spelling  spell words letter by letter
  C  Create    add your own words, with your own picture, voice and video
  H  Help      what each part does; US or UK English
  Q  Quit

Abc123
------
  Random Letters   press any letter: it is shown big and spoken.
                   ] starts a letter test, / shows every letter by itself.
  Alphabet         type the alphabet in order, A to Z; each right letter is
                   spoken. After Z there is a small award.
  Play Alphabet    the same with the notes of the alphabet song.
  Sing Alphabet    the same with the song, sung letter by letter; after Z
                   the whole song plays.
  Numbers          press any number key: it is shown big and spoken.
  Counting         press Enter: the numbers 1 to 30 appear and are counted.

The keys are the same in every activity:
  *    help: says what to do
  -    again: say it again (or start again)
  +    switch between upper case and lower case
  /    automatic: the program shows everything by itself
  Esc  back to the menu

A letter counts only when its voice can start, so the child goes on at the
pace of the voices. In the automatic screens the "Slow" buttons give more
time between steps.

Words and spelling
------------------
Brainsprout keeps three word lists: Database 1 (it comes with words such as
CAT, DOG and SUN), Database 2 and MY Database (your own selection). In
Spelling, the child sees the picture, hears the word and types its letters;
a right word is praised and its little video plays. Spelling has levels by
word length, hints (,), the whole word (*), and a word chooser (/) where you
can add words to MY Database, delete words and sort or mix a list.

US or UK English
----------------
The letter Z is "zee" in US English and "zed" in UK English. Choose in Help
(click "US English" or "UK English"); the choice is kept.

Your own words
--------------
Create adds a word of your own, with a picture, a recording of your voice and
a short video. See create.txt in the wd folder for the steps.

Where things are
----------------
Everything lives in the folder twdemo: wv (voices and effects), ts (the
alphabet song), wd (word lists and the create-words samples), av (each word's
picture, recording and video), gf (the award sound) and st (the story).

Every recording, picture and video that comes with this folder was made by
Brainsprout's own tool from free software (espeak-ng, sox, ffmpeg and the Noto
Color Emoji font).
)";

// The same raw-string rule applies here. The 2-to-12-letter limit stated in this text matches the
// DemoWord comment. The literal ends with a line break, so the file ends with a newline.
const char* kCreate = R"(CREATING YOUR OWN WORDS
=======================

You can add any word of 2 to 12 letters to Database 1 or Database 2, with a
picture, a sound and a short video. Names of family, friends and pets work
very well: the child sees the photo, hears your voice and spells the name.

Before you start
----------------
Have these files ready (any folder will do):
  a picture  JPG, BMP or GIF, best about 320 x 240 pixels
  a sound    WAV, your voice saying the word (any sound recorder can make
             one; keep it short, a second or two)
  a video    AVI or MPG, a short clip of a few seconds
You can also use the samples offered at each step ("Template").

Steps
-----
1. In the main menu press C (Create) and choose Database 1 or Database 2.
   The screen shows how many words the database holds and how many more it
   can take.
2. Image: find your picture in the drive, folder and file lists and click it,
   or click a template. The picture is shown. Click Continue.
3. Sound: click your WAV file (it plays) or a template. Click Continue.
4. Video: click your video file (it plays) or a template. "View picture",
   "Play Sound" and "Play Video" show your choices again. Click Continue.
5. Spell: type the word (letters only; Retype starts again) and click
   Create.
6. Click YES and wait. The new word becomes the first word of the database,
   with your picture, sound and video.

Good to know
------------
- A word that is already in Database 1 or 2 is not added twice; Replace
  puts your new picture, sound and video in place of the old ones.
- The word CLOWN cannot be changed.
- A database holds at most 998 words; delete some words in Spelling (the
  word chooser) to make room.
- Exit or Cancel (or Esc) goes back to the main menu at any step; nothing is
  added until you click YES.
)";

}  // namespace

// Each call builds the pair list anew, read-me first and create.txt second.
std::vector<std::pair<QString, QString>> documents() {
    return {{QStringLiteral("c:/twdemo/readme.txt"), QString::fromUtf8(kReadme)},
            {QStringLiteral("c:/twdemo/wd/create.txt"), QString::fromUtf8(kCreate)}};
}

}  // namespace demo
