#pragma once
// Counting from 1 to 30: after a start, every tick shows one more coloured tile of a
// three-by-ten grid and says its number; the full grid stays a little and then clears,
// and the screen waits for the next start.

#include "layouts/NumberDesigns.h"
#include "shell/Screen.h"
#include "shell/SpeedPace.h"

namespace bs {

class FrmABCcount final : public Screen {
  public:
    explicit FrmABCcount(App& app);
    int speedMode() const { return pace_.speedMode(); }

    // The tick that clears the grid and stops the count (two ticks hold the full grid).
    static constexpr int kClearTick = 33;

  protected:
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    void onTick(const QString& timer) override;
    void onRunTimeError(const RunTimeError& e) override;

  private:
    void start();
    // Help answers only while no start is waiting for its first tick.
    bool startPending() { return caption(numberCtl::kCountPending) != QStringLiteral("0"); }
    void showHelp();
    void stopAndClear();
    void hideTiles();

    SpeedPace pace_;
};

}  // namespace bs
