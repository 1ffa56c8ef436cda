#include "devkit/player/layout_faults.h"

#include "base/format.h"
#include "ui/controls/button.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/manager.h"

#include <cmath>
#include <map>

namespace {

/// Edges that only touch, and a pixel of the fonts' own padding, are no overlap.
constexpr float kSlack = 1.5f;

bool Overlap(const Rect& a, const Rect& b)
{
    return a.x + kSlack < b.Right() && b.x + kSlack < a.Right() && a.y + kSlack < b.Bottom() &&
           b.y + kSlack < a.Bottom();
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x + kSlack >= outer.x && inner.Right() <= outer.Right() + kSlack && inner.y + kSlack >= outer.y &&
           inner.Bottom() <= outer.Bottom() + kSlack;
}

/// "form.list" from the layer down to the window; the desktop goes unnamed.
std::string PathOf(const FrWnd* window, const FrWnd* layer)
{
    std::string path;
    for (const FrWnd* step = window; step && step->GetParent(); step = step->GetParent()) {
        const std::string& name = step->GetName();
        if (!name.empty())
            path = path.empty() ? name : name + "." + path;
        if (step == layer)
            break;
    }
    return path.empty() ? "(unnamed)" : path;
}

/// The shown buttons of the layer, not those of the forms over it.
void CollectButtons(const FrWnd& window, std::vector<const FrWnd*>& buttons)
{
    for (const std::unique_ptr<FrWnd>& child : window.GetChildren()) {
        if (!child->IsVisible() || child->IsClosing() || dynamic_cast<const FrForm*>(child.get()))
            continue;
        if (dynamic_cast<const FrButton*>(child.get()))
            buttons.push_back(child.get());
        CollectButtons(*child, buttons);
    }
}

std::string Describe(const Rect& r)
{
    return FormatText("(%g, %g, %g x %g)", r.x, r.y, r.width, r.height);
}

} // namespace

std::string TextFault::Describe() const
{
    switch (kind) {
    case Kind::Cut:
        return FormatText("%s cuts \"%s\" at %s to %s", control, text, ::Describe(bounds), ::Describe(otherBounds));
    case Kind::OverText:
        return FormatText("%s draws \"%s\" at %s over the text of %s at %s", control, text, ::Describe(bounds), against,
                          ::Describe(otherBounds));
    case Kind::OverButton:
        return FormatText("%s draws \"%s\" at %s over the button %s at %s", control, text, ::Describe(bounds), against,
                          ::Describe(otherBounds));
    }
    return {};
}

std::vector<TextFault> FindTextFaults(const FrManager& manager, const std::vector<FrDrawnText>& drawn)
{
    std::vector<TextFault> faults;
    // A window that closed while the frame was drawn is no longer there to be named.
    std::vector<const FrDrawnText*> texts;
    for (const FrDrawnText& text : drawn)
        if (text.window && text.layer && manager.IsInDesktopTree(text.window))
            texts.push_back(&text);

    std::map<const FrWnd*, std::vector<const FrWnd*>> buttonsByLayer;
    for (const FrDrawnText* text : texts) {
        const std::string path = PathOf(text->window, text->layer);
        if (text->clip && !Inside(text->bounds, *text->clip))
            faults.push_back({TextFault::Kind::Cut, path, text->text, text->bounds, {}, *text->clip});
        for (const FrDrawnText* other : texts) {
            if (other <= text || other->layer != text->layer || !Overlap(text->bounds, other->bounds))
                continue;
            // The same words drawn twice in one place read as one, and a pixel apart as bold.
            if (other->text == text->text && other->bounds.y == text->bounds.y &&
                std::fabs(other->bounds.x - text->bounds.x) <= 1.0f)
                continue;
            faults.push_back({TextFault::Kind::OverText, path, text->text, text->bounds,
                              PathOf(other->window, other->layer), other->bounds});
        }
        auto [buttons, fresh] = buttonsByLayer.try_emplace(text->layer);
        if (fresh)
            CollectButtons(*text->layer, buttons->second);
        for (const FrWnd* button : buttons->second)
            // A button's own label is its own or its child's, and a text wholly on a button is a label put on it: a
            // fault is a text that runs over a button's edge.
            if (text->window != button && !text->window->IsDescendantOf(button) &&
                Overlap(text->bounds, button->GetScreenRect()) && !Inside(text->bounds, button->GetScreenRect()))
                faults.push_back({TextFault::Kind::OverButton, path, text->text, text->bounds,
                                  PathOf(button, text->layer), button->GetScreenRect()});
    }
    return faults;
}

std::string ButtonFault::Describe() const
{
    switch (kind) {
    case Kind::OverButton:
        return FormatText("the button %s at %s lies over the button %s at %s", button, ::Describe(bounds), against,
                          ::Describe(otherBounds));
    case Kind::OutOfForm:
        return FormatText("the button %s at %s reaches out of its form %s at %s", button, ::Describe(bounds), against,
                          ::Describe(otherBounds));
    }
    return {};
}

std::vector<ButtonFault> FindButtonFaults(const FrManager& manager)
{
    std::vector<ButtonFault> faults;
    const FrWnd* desktop = manager.GetDesktop();
    if (!desktop)
        return faults;
    std::vector<const FrWnd*> layers = {desktop};
    for (const std::unique_ptr<FrWnd>& child : desktop->GetChildren())
        if (child->IsVisible() && !child->IsClosing() && dynamic_cast<const FrForm*>(child.get()))
            layers.push_back(child.get());

    for (const FrWnd* layer : layers) {
        std::vector<const FrWnd*> buttons;
        CollectButtons(*layer, buttons);
        for (auto button = buttons.begin(); button != buttons.end(); ++button) {
            const Rect& bounds = (*button)->GetScreenRect();
            if (layer != desktop && !Inside(bounds, layer->GetScreenRect()))
                faults.push_back({ButtonFault::Kind::OutOfForm, PathOf(*button, layer), bounds, PathOf(layer, layer),
                                  layer->GetScreenRect()});
            // A button wholly on another is put on it, as the small ones of a card on the card; one on the very
            // place of another stands for it in another state.
            for (auto other = std::next(button); other != buttons.end(); ++other)
                if (const Rect& second = (*other)->GetScreenRect();
                    Overlap(bounds, second) && !Inside(bounds, second) && !Inside(second, bounds))
                    faults.push_back(
                        {ButtonFault::Kind::OverButton, PathOf(*button, layer), bounds, PathOf(*other, layer), second});
        }
    }
    return faults;
}
