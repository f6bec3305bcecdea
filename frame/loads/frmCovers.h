#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Form;
class ListBox;
}  // namespace ui

// The "Covers" dialog (design data/ui/frmCovers.xml): every cover with a check box; the ticked
// ones are offered in the load-type combos. OK stores the ticks, Cancel nothing.
class frmCovers {
public:
    // refillLoadTypeCombos: what refills the main dialog's load-type combos after OK.
    explicit frmCovers(std::function<void()> refillLoadTypeCombos = {});
    ~frmCovers();
    frmCovers(const frmCovers&) = delete;
    frmCovers& operator=(const frmCovers&) = delete;

    ui::Form& Form() const { return *form_; }
    ui::ListBox& ListBoxCovers() const;
    // Shows the dialog modally; returns when it is closed.
    void ShowModal();
    // Refills the main dialog's load-type combos; nothing when no refill was given.
    void RefillLoadTypeCombos() const;

    static std::string DesignPath();

private:
    std::unique_ptr<ui::Form> form_;
    std::function<void()> refillLoadTypeCombos_;
};
