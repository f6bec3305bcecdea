#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class clRParamForm;
class clRParameter;

namespace ui {
class Control;
class Form;
}  // namespace ui

// The rules that every validity and refresh procedure of a wizard dialog's sub pages follows.
//
// - A refresh procedure starts with `if (ParamForm.LockPageChanges) return;`: while the parameters
//   are written into the controls with page changes held back, it changes nothing. Validity
//   procedures and the type pickers do not look at the lock.
// - Each control's state is read once, at the start of the procedure (PageControls::IsSet); the
//   later steps use the values read then.
// - A validity procedure ends with SetPageStatus.
// - A refresh procedure's pictures (ShowPagePicture and any button picture) are set only while
//   PicturesHeldBack() is false; every other step runs also while UpdateAllPages refreshes all pages.
// - Nothing is caught here: a missing control reaches the calling event or hook. A missing picture
//   file is no error: the image stays empty and the log says so once.
namespace modCtrlMngr {

// True while UpdateAllPages runs.
bool& gUpdatingAllPages();
// Whether the refresh procedures set no pictures now (UpdateAllPages is running): each page's
// pictures are loaded when the page is next shown.
inline bool PicturesHeldBack() { return gUpdatingAllPages(); }

// The full path of a picture file of the host's resource folder.
std::string ResourcePath(std::string_view fileName);

// Sets the page's Valid from the page manager's check of its required boxes, then its Inactive
// (the page does not apply to the present input). The page is found by its key in Pages, without
// regard to case; an unknown key raises core::ArgumentError.
void SetPageStatus(clRParamForm& ParamForm, std::string_view pageKey, bool inactive);

// The parameter of that name (any case); core::ArgumentError when the set has none.
clRParameter& PageParameter(clRParamForm& ParamForm, const std::string& name);

// Whether the dialog is redrawn whole after a page picture changed.
enum class Repaint { No, Dialog };

// The controls of a wizard dialog as the page procedures read and set them, by name without
// regard to case. A missing control raises core::UiError.
class PageControls {
public:
    // core::UiError when the parameter form has no dialog.
    explicit PageControls(clRParamForm& ParamForm);

    ui::Form& Dialog() const { return dialog_; }
    ui::Control& Item(std::string_view name) const;
    // The control's Value taken as a Boolean: a ticked check box, a chosen option button. Null (a
    // box neither ticked nor clear) reads as False.
    bool IsSet(std::string_view name) const;
    // EnableControl on each control named.
    void Enable(std::initializer_list<std::string_view> names, bool enabled) const;
    // Visible := shown on each control named.
    void Show(std::initializer_list<std::string_view> names, bool shown) const;

    // The page-picture rule: the picture file of the resource folder is loaded into the image only
    // when its path differs from the one the image keeps in its Tag (the Tag then takes the path,
    // and the dialog is redrawn when asked); in every case the image is then made visible. Does
    // nothing while PicturesHeldBack().
    void ShowPagePicture(std::string_view image, std::string_view fileName, Repaint repaint) const;
    // The same load, for an image whose visibility the page sets by its own rule: the image is not
    // made visible here. An empty file name loads nothing. Whether pictures are held back is the
    // caller's business.
    void LoadPagePicture(std::string_view image, std::string_view fileName, Repaint repaint) const;
    // Loads a picture file of the resource folder into the control at every call; "" clears its
    // picture. The caller decides whether pictures are held back.
    void SetResourcePicture(std::string_view name, std::string_view fileName) const;

private:
    ui::Form& dialog_;
};

// The overlay control takes the place (Top, then Left) of the control it lies on; its size and
// every other property stay its own.
void PlaceOver(const ui::Form& dialog, std::string_view under, std::string_view overlay);

// Whether a step that SkipOnFailure leaves is written to the log.
enum class SkippedStep { Logged, Quiet };

// Runs one step of a procedure whose failing steps are skipped (a dialog's control set-up, a data
// file read value by value): a step that fails with a core::Error is left, so that the procedure
// goes on with its next step. A step left is logged unless the caller says Quiet; a reader of a
// file cell by cell says Quiet, since a bad file would log a line per cell.
void SkipOnFailure(const std::function<void()>& step, SkippedStep said = SkippedStep::Logged);

}  // namespace modCtrlMngr
