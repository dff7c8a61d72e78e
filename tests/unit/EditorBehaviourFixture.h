#pragma once

#include "EditorTestFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>
#include <vector>

namespace juce::detail
{
// JUCE's own message-loop step; the tests run the loop by hand because modal loops are off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

/** JUCE installs its X error handler only in stand-alone apps, and a host brings its own; this test
    binary is neither. Under the virtual display, which runs no window manager, the window-manager
    atoms that a pop-up menu's window hints name do not exist, and Xlib's default handler would end
    the process on the first such error. Ignore X errors as a host does. */
inline void ignoreXErrorsLikeAHost()
{
    static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
            if (auto* setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
                setHandler ([] (void*, void*) { return 0; });

        return true;
    }();
    juce::ignoreUnused (installed);
}

/** An open editor driven by hand: its timer is stopped so that each test decides when a tick
    happens, and clicks go through the message loop as a user's would. */
class EditorBehaviourTest : public EditorTest
{
protected:
    using Snapshot = PelvoTirelAudioProcessorEditor::ParameterSnapshot;

    void SetUp() override
    {
        ignoreXErrorsLikeAHost();
        EditorTest::SetUp();
        editor->stopTimer();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pump();
        EditorTest::TearDown();
        pump();
    }

    /** Delivers every pending message (clicks, asynchronous notifications, menu results). */
    static void pump()
    {
        for (int round = 0; round < 3; ++round)
            while (juce::detail::dispatchNextMessageOnSystemQueue (true))
            {
            }
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    /** Ends the start-up phase, as the editor's fourth tick does. */
    void finishStartUp() { tick (4); }

    void click (juce::Button& button)
    {
        button.triggerClick();
        pump();
    }

    /** The user picks an item from the preset box's list. */
    void choosePreset (int itemId)
    {
        editor->presetBox.setSelectedId (itemId, juce::sendNotificationAsync);
        pump();
    }

    /** A knob drag from the user: press, move up by the given pixels, release. */
    void dragKnob (const juce::String& paramID, float pixelsUp)
    {
        auto* knob = editor->findKnob (paramID);
        ASSERT_NE (knob, nullptr);
        auto& slider = knob->slider;
        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        slider.mouseDown (mouseEvent (slider, centre));
        slider.mouseDrag (mouseEvent (slider, centre.translated (0.0f, -pixelsUp)));
        slider.mouseUp (mouseEvent (slider, centre.translated (0.0f, -pixelsUp)));
    }

    static juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position,
                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &target, &target, now, position, now, 1, false };
    }

    size_t undoCount() const { return editor->undoStack.size(); }
    size_t redoCount() const { return editor->redoStack.size(); }

    /** Raw value a parameter takes when set to v from code (snapped to its grid and range). */
    float snapped (const juce::String& id, float v)
    {
        auto* parameter = processor.apvts.getParameter (id);
        return parameter->convertFrom0to1 (parameter->convertTo0to1 (v));
    }

    int slotIndex (const juce::String& id) const
    {
        for (int i = 0; i < mv::numSlotParameters; ++i)
            if (id == mv::slotParameterIds[(size_t) i])
                return i;
        return -1;
    }

    float snapshotValue (const Snapshot& snapshot, const juce::String& id) const
    {
        for (size_t k = 0; k < snapshot.size(); ++k)
            if (id == mv::snapshotParameterIds[k])
                return snapshot[k];
        ADD_FAILURE() << "no snapshot entry for " << id;
        return 0.0f;
    }

    /** Expects every parameter a factory preset sets to hold that preset's value. */
    void expectPresetValues (int presetId)
    {
        const auto& row = mv::factoryPresets[(size_t) (presetId - 1)];
        for (size_t k = 0; k < row.size(); ++k)
            EXPECT_EQ (raw (mv::presetParameterIds[k]), snapped (mv::presetParameterIds[k], row[k]))
                << "preset " << presetId << ", " << mv::presetParameterIds[k];
    }

    //==============================================================================
    // The audio thread's side of an analysis, played by hand where a test needs exact progress
    // values or results (the scenario test runs the real capture).
    void engineTakesRequest() { processor.analysisRequest.exchange (false); }

    void engineReports (float progress) { processor.analysisProgress.store (progress, std::memory_order_relaxed); }

    void engineFinishes (const mv::AnalysisResults& results)
    {
        processor.analysisResults = results;
        processor.analysisProgress.store (1.0f, std::memory_order_relaxed);
        processor.analysisState.store (mv::resultsReady, std::memory_order_release);
    }

    int analysisState() const { return processor.analysisState.load(); }

    //==============================================================================
    // Pop-up menus, read and driven through their items' accessibility, as assistive software would.
    static std::vector<juce::Component*> openMenuWindows()
    {
        std::vector<juce::Component*> windows;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isVisible())
                windows.push_back (c);
        return windows;
    }

    struct MenuItemInfo
    {
        juce::String title;
        bool enabled = false;
        bool ticked = false;
    };

    /** The items of the topmost open menu window (or of the window that holds the given title). */
    static std::vector<MenuItemInfo> menuItems (juce::Component* window)
    {
        std::vector<MenuItemInfo> items;
        for (auto* child : window->getChildren())
        {
            auto* handler = child->getAccessibilityHandler();
            if (handler == nullptr || handler->getTitle().isEmpty())
                continue;
            items.push_back ({ handler->getTitle(), handler->getRole() == juce::AccessibilityRole::menuItem,
                               handler->getCurrentState().isChecked() });
        }
        return items;
    }

    static juce::Component* menuWindowWith (const juce::String& title)
    {
        for (auto* window : openMenuWindows())
            for (const auto& item : menuItems (window))
                if (item.title == title)
                    return window;
        return nullptr;
    }

    /** A mouse press and release on a button: it acts at once, within this call. Menus are opened
        this way and used before the message loop runs again, because under the virtual display
        this process is never the foreground one, and an open menu's own timers would soon dismiss
        it as if the user had switched to another application. */
    static void mouseClick (juce::Button& button)
    {
        auto& component = static_cast<juce::Component&> (button);
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        component.mouseDown (mouseEvent (button, centre));
        component.mouseUp (mouseEvent (button, centre));
    }

    /** Activates a menu item: a sub-menu opens, an item is chosen and the menu closes. */
    static bool pressMenuItem (const juce::String& title)
    {
        for (auto* window : openMenuWindows())
            for (auto* child : window->getChildren())
                if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == title)
                    return handler->getActions().invoke (juce::AccessibilityActionType::press);
        return false;
    }

    /** Opens a sub-menu, picks an item in it and delivers the result. */
    void chooseFromMenu (std::initializer_list<juce::String> path)
    {
        for (const auto& title : path)
            ASSERT_TRUE (pressMenuItem (title)) << title;
        pump();
    }
};
