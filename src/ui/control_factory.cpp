// Which class each kind of layout item becomes.
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/gauge_bar_ex.h"
#include "ui/controls/list_box.h"
#include "ui/controls/skin_frame.h"
#include "ui/controls/static.h"
#include "ui/controls/text_button.h"
#include "ui/controls/viewer.h"
#include "ui/form.h"
#include "ui/layout/control_desc.h"
#include "ui/manager.h"

namespace {

// Builds a control of the given class under `parent`, which holds it; the returned pointer is
// borrowed. The receiver is set before CreateFromDesc, so that an event raised during creation
// already has somewhere to go.
template <class Control>
FrWnd* Build(const FrControlDesc& desc, FrWnd& parent, FrEventHandler* receiver)
{
    auto& control = parent.AddChild<Control>();
    control.SetEventTarget(receiver);
    control.CreateFromDesc(desc, parent.GetManager(), &parent);
    return &control;
}

// Unlike the plain controls, a sub-form can fail to build, and the caller then gets null.
FrWnd* BuildSubForm(const FrControlDesc& desc, FrWnd& parent, FrEventHandler* receiver)
{
    auto& form = parent.AddChild<FrForm>();
    form.SetEventTarget(receiver);
    if (form.CreateFromElement(desc, parent.GetManager(), &parent))
        return &form;
    // The form became a child before it was filled, so a failure has to take it out again, or the
    // parent would keep a half-made form. `form` must not be used after this.
    parent.RemoveChild(form);
    return nullptr;
}

// A kind with no case here yields null and adds nothing to the parent, so a new kind of control
// needs its own line.
FrWnd* BuildByKind(const FrControlDesc& desc, FrWnd& parent, FrEventHandler* receiver)
{
    switch (desc.kind) {
    case ControlKind::Form: return BuildSubForm(desc, parent, receiver);
    case ControlKind::Static: return Build<FrStatic>(desc, parent, receiver);
    case ControlKind::TextButton: return Build<FrTextButton>(desc, parent, receiver);
    case ControlKind::Edit: return Build<FrEdit>(desc, parent, receiver);
    case ControlKind::ComboBox: return Build<FrComboBox>(desc, parent, receiver);
    case ControlKind::Button: return Build<FrButton>(desc, parent, receiver);
    case ControlKind::Frame: return Build<FrFrame>(desc, parent, receiver);
    case ControlKind::Area: return Build<FrArea>(desc, parent, receiver);
    case ControlKind::ListBox: return Build<FrListBox>(desc, parent, receiver);
    case ControlKind::GaugeBar: return Build<FrGaugeBar>(desc, parent, receiver);
    case ControlKind::GaugeBarEx: return Build<FrGaugeBarEx>(desc, parent, receiver);
    case ControlKind::Viewer: return Build<FrViewer>(desc, parent, receiver);
    default: return nullptr;
    }
}

} // namespace

FrWnd* FrManager::CreateControl(const FrControlDesc& desc, FrWnd& parent, FrEventHandler* receiver)
{
    FrWnd* control = BuildByKind(desc, parent, receiver);
    // Created is raised only after the control is completely built, so its handler sees the
    // finished control. A null result raises nothing and is passed on to the caller.
    if (control)
        control->RaiseEvent(FrEvent::Created);
    return control;
}
