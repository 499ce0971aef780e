#pragma once
// The main menu (start-up screen), the ABC 123 menu and the award screen.

#include "shell/Screen.h"

namespace bs {

class FrmMain final : public Screen {
  public:
    explicit FrmMain(App& app);

  protected:
    void onLoad() override;
    void onUnload() override {}  // the main menu has no unload step
    void onKey(int ch) override;
    void onClick(const QString& label) override;

  private:
    void act(const QString& item);
};

class FrmABC final : public Screen {
  public:
    explicit FrmABC(App& app);

  protected:
    void onKey(int ch) override;
    void onClick(const QString& label) override;

  private:
    void act(const QString& item);
};

class FrmAward final : public Screen {
  public:
    explicit FrmAward(App& app);

  protected:
    void onTick(const QString& timer) override;
    void onRunTimeError(const RunTimeError& e) override;
};

}  // namespace bs
