#pragma once
// The download-more-words screen: it invites the user to fetch more words from the product
// web site. Flash words and spelling lead here at the end of a short list; its links open
// pages of the site in the browser, Enter or Esc returns to the main menu.

#include "shell/Screen.h"

namespace bs {

// The page of the product web site each link opens.
struct DownloadLink {
    const QString& label;
    const char* path;
};
const std::vector<DownloadLink>& downloadLinks();

class FrmSpellEn final : public Screen {
  public:
    explicit FrmSpellEn(App& app);

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;
};

}  // namespace bs
