/*
 * Stands in for the editing dialogs while it lives: it registers itself as the global dialogs,
 * appends one line to runs for each dialog run, and answers each run through a script the test may
 * replace, which cancels by default.
 */
#pragma once
// The editing dialogs for the main window's tests: each run is recorded and plays the test's script.

#include "app/EffectsDialogs.h"

#include <functional>
#include <string>
#include <vector>

// Records each dialog run; each run plays the test's script on the owner and gives its answer.
class FakeEffectsDialogs final : public IEffectsDialogs {
public:
    // The registration points at this object, so copying is deleted. The destructor clears the
    // global rather than restoring an earlier one.
    FakeEffectsDialogs() { SetEffectsDialogs(this); }
    ~FakeEffectsDialogs() override { SetEffectsDialogs(nullptr); }
    FakeEffectsDialogs(const FakeEffectsDialogs&) = delete;
    FakeEffectsDialogs& operator=(const FakeEffectsDialogs&) = delete;

    // All four pointers are dereferenced to reach the script, so the caller must pass non-null
    // ones.
    INT_PTR RunEffectsDialog(CAdjustImage* picture, CWnd*, IEffectsDialogOwner* owner,
                             EffectsDialogResult* result, CAdjustImage* settings) override {
        runs.push_back("effects");
        return effects(*picture, *owner, *result, *settings);
    }
    // Steps 1, 2 and 3 are logged as "pad 1 2 3".
    INT_PTR RunMoveDlg(int zoomStep, int shiftStep, int rotateStep, CWnd*, const RECT&,
                       IMovePadOwner* owner) override {
        runs.push_back("pad " + std::to_string(zoomStep) + " " + std::to_string(shiftStep) + " " +
                       std::to_string(rotateStep));
        return movePad(*owner);
    }
    INT_PTR RunToolbarEffectsDlg(int percent, CWnd*, IToolPanelOwner* owner) override {
        runs.push_back("panel " + std::to_string(percent));
        return toolPanel(*owner);
    }
    // The logged colours are the incoming ones. The references are overwritten only when the
    // answer is IDOK, so a cancelled run leaves the caller's colours alone.
    INT_PTR RunSetColorDlg(COLORREF& first, COLORREF& second, CWnd*) override {
        runs.push_back("colours " + std::to_string(first) + " " + std::to_string(second));
        if (colourAnswer == IDOK) {
            first = chosenColours[0];
            second = chosenColours[1];
        }
        return colourAnswer;
    }
    // Shows nothing, always cancels and leaves the choice untouched.
    INT_PTR RunSavePictureDialog(const SavePictureRequest&, CWnd*, SavePictureChoice&) override {
        runs.push_back("save");
        return IDCANCEL;
    }

    std::vector<std::string> runs;
    std::function<INT_PTR(CAdjustImage&, IEffectsDialogOwner&, EffectsDialogResult&, CAdjustImage&)> effects =
        [](CAdjustImage&, IEffectsDialogOwner&, EffectsDialogResult&, CAdjustImage&) { return IDCANCEL; };
    std::function<INT_PTR(IMovePadOwner&)> movePad = [](IMovePadOwner&) { return IDCANCEL; };
    std::function<INT_PTR(IToolPanelOwner&)> toolPanel = [](IToolPanelOwner&) { return IDCANCEL; };
    INT_PTR colourAnswer = IDCANCEL;
    COLORREF chosenColours[2] = {0, 0};
};
