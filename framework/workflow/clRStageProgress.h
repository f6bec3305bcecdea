#pragma once

#include "framework/forms/RunWorkflow.h"

#include "platform/ui/Services.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Form;
}

// The program's stage progress: while a run writes, calculates and documents models in the host,
// the progress window (design data/ui/frmStageProgress.xml) lies docked over the host's view with
// the run's stages, the percentage done and the current stage's description, and the main dialog
// is minimised and hidden. At the end of the run the back-to-host window (data/ui/frmBackToQV.xml),
// or a dialog given to SetBackToQVEx, takes its place and leads back to the wizard. The
// application tick keeps these windows in step with the host (modMain::CheckHostState).
//
// Three flags tell which window is the wizard's current one: the progress window (IsProgressOn),
// the back-to-host window or its stand-in (IsBackToQVOn), else the main dialog; IsQVOn is False
// while that window is hidden for the host's print preview.
class clRStageProgress : public StageProgress {
public:
    // Both windows made (translated, not shown), the list empty, the position 0.
    clRStageProgress();
    ~clRStageProgress() override;
    clRStageProgress(const clRStageProgress&) = delete;
    clRStageProgress& operator=(const clRStageProgress&) = delete;

    int32_t nItems() const override { return static_cast<int32_t>(items_.size()); }
    bool IsProgressOn() const override { return progressOn_; }
    bool IsBackToQVOn() const override { return backToQVOn_; }
    bool IsQVOn() const override { return qvOn_; }

    void Minimize() override;
    void Show() override;
    void Hide() override;
    void Deactivate() {}
    void SetBackToQVEx(std::shared_ptr<BackToQVDialog> Dlg) override;
    void ShowBackToQV() override;
    void HideBackToQV() override;
    void ShowQV() override;
    void HideQV() override;
    // The back-to-host window (or its stand-in) is shown and its left edge lies on the screen.
    bool IsBackToQVVisible() const override;
    void BackToQVEnsureVisible(bool forceAlign) override;

    void AddItem(int32_t ItemId, const std::string& ItemName, const std::string& ItemDsc) override;
    void SetCurSel(int32_t id) override;
    int32_t GetCurSel() const override;
    void ProgressReset() override;
    void ProgressAdvance() override;
    void ProgressPos(int32_t Index) override;
    void Clear() override;
    void Terminate() override;

    // The position: the index of the current item (-1 before the first).
    int32_t Position() const { return position_; }
    // The percentage shown for a position in a list of n items: position × 100 / n, rounded half to
    // even ("12%" for 1 of 8); "" for an empty list.
    static std::string Percentage(int32_t position, int32_t n);

    // The windows, for the view and the tests; nullptr once ended.
    ui::Form* ProgressWindow() const { return progressEnded_ ? nullptr : progress_.get(); }
    ui::Form* BackToQVWindow() const { return progressEnded_ ? nullptr : backToQV_.get(); }
    // The window standing in for the wizard at the end of a run, whichever it is: the
    // back-to-host window or the dialog given to SetBackToQVEx.
    ui::Form& TargetWindow() const;

private:
    struct StageItem {
        int32_t id;
        std::string name;
        std::string description;
    };

    bool TargetVisible() const;
    void ShowTarget();
    void HideTarget();
    // The wizard's current window made visible or invisible.
    void SetCurrentWindowVisible(bool visible);
    static std::optional<ui::WindowRect> HostRectangle();
    void RecordHostRectangle();
    static void Dock(ui::Form& window);
    void BackToQVClick();
    void BackToQVExit();

    std::unique_ptr<ui::Form> progress_;
    std::unique_ptr<ui::Form> backToQV_;
    bool progressEnded_ = false;
    std::shared_ptr<BackToQVDialog> external_;
    // The stand-in last dropped, kept until the next one: its own button may still be running.
    std::shared_ptr<BackToQVDialog> droppedExternal_;
    std::vector<StageItem> items_;
    int32_t position_ = 0;
    bool progressOn_ = false;
    bool backToQVOn_ = false;
    bool qvOn_ = true;
    std::optional<ui::WindowRect> hostRect_;
};
