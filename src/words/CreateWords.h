#pragma once
// The create-words wizard frmnamespell: a picture, a recording and a video for a new word,
// each a file of the user's or a supplied template, then the word itself, checked and
// installed into the database the Create picker chose. It runs forward only; every way out
// leads back to the main menu.

#include <array>
#include <cstdint>

#include "shell/Screen.h"
#include "words/FileChooser.h"
#include "words/WordInstall.h"

namespace bs {

struct CreateStage;

class CreateWords final : public Screen {
  public:
    explicit CreateWords(App& app);

    int targetDatabase() const { return targetDatabase_; }
    const create::CreateChoices& choices() const { return choices_; }
    const FileChooser& chooser(int stage) const { return choosers_[size_t(stage)]; }

  protected:
    void onLoad() override;
    void onUnload() override;
    void onKey(int ch) override;
    void onClick(const QString& control) override;
    void onDoubleClick(const QString& control) override;
    int onControlKey(const QString& control, int ch) override;

  private:
    // The file stages: 0 Image, 1 Sound, 2 Video.
    void driveChange(int stage, const QString& root);
    void folderChange(int stage, const QString& folder);
    void fileClick(int stage);
    void templateClick(int stage, int choice, const QString& file);
    void continueFrom(int stage);
    void showChooser(int stage, bool on);
    // The folder remembered for a stage; nothing when none is, or it is gone.
    void openRemembered(int stage);
    void remember(int stage);

    void previewVideo(const QString& hostPath);
    void viewPicture();
    void showPicture(const QString& hostPath);

    void createClicked();
    void backToTyping(std::initializer_list<QString> hide);
    void refuseWord();
    void yes();
    void replace();
    // After an install or a replacement: the choices start afresh, or the user is told
    // what failed (a full disk with its own box); then back to the main menu.
    void finish(const create::Outcome& out, const QString& notDone);
    void leave();
    void help();

    // A file of the user's that a stage may take: a regular file no larger than the screens
    // read (a picture or a recording whole, a clip of at most 500 MB). Otherwise the user
    // is told why not.
    bool usable(int stage, const QString& hostPath);

    std::int16_t targetDatabase_ = 0;
    create::CreateChoices choices_;
    QString viewPath_;   // the picture View picture shows
    QString soundPath_;  // the recording Play Sound plays (a template's drive path, or a host path)
    QString videoPath_;  // the clip Play Video plays
    QString typedWord_;  // as the Create button took it
    std::int16_t existsIn_ = 0;
    QString currentFolder_;  // the program's current folder
    std::array<FileChooser, 3> choosers_;
};

}  // namespace bs
