#pragma once

namespace bs {

class App;

// The word screens of the main program: the database pickers, the flash-word menu and its
// four shows, and the download-more-words screen.
void addWordScreens(App& app);

}  // namespace bs
