#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Gives the desktop window that shows a component the application's icon, the
    one a window manager puts in task bars and switchers. The standalone wrapper's
    window is the framework's own, so the icon follows the component instead: it is
    set again whenever the component lands in a new native window.
*/
class WindowIcon : private juce::ComponentListener
{
public:
    WindowIcon() = default;
    ~WindowIcon() override;

    /** Follows this component (and no earlier one) until it is deleted. */
    void follow (juce::Component& shown);

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    juce::Component::SafePointer<juce::Component> followed;

    JUCE_DECLARE_NON_COPYABLE (WindowIcon)
};
