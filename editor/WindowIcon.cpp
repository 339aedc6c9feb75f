/*
 * Listens to one component at a time and redraws the icon at each change of its parents.
 */
#include "editor/WindowIcon.h"

#include "editor/Icon.h"

namespace
{
    // One size in the window's property; desktops scale it for their task bars.
    constexpr int windowIconSize = 64;
}

WindowIcon::~WindowIcon()
{
    if (followed != nullptr)
        followed->removeComponentListener (this);
}

void WindowIcon::follow (juce::Component& shown)
{
    if (followed != nullptr)
        followed->removeComponentListener (this);

    followed = &shown;
    shown.addComponentListener (this);
    // Covers a component already in a window, which may send no callback.
    componentParentHierarchyChanged (shown);
}

void WindowIcon::componentParentHierarchyChanged (juce::Component& component)
{
    // Null outside a window; a later hierarchy change tries again.
    if (auto* peer = component.getPeer())
        peer->setIcon (icon::draw (windowIconSize));
}

void WindowIcon::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    followed = nullptr;
}
