#pragma once
// A view that takes drops of files through its own handlers and keeps the files of each drop. Like the
// program's views it refuses at the enter step and decides on each move: files are taken at and right of
// a column, refused left of it.

#include "platform/ui/OleDropTarget.h"
#include "tests/platform/ui/LoggingWnd.h"

#include <string>
#include <vector>

class FileDropView : public LoggingWnd, public IDropTargetWindow {
public:
    explicit FileDropView(MessageLog* log, int takingFromX = 0)
        : LoggingWnd(log, "view"), m_takingFromX(takingFromX) {}

    DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override {
        m_lastAnswer = DROPEFFECT_NONE;
        Log("enter");
        return DROPEFFECT_NONE;
    }
    // Logs the answer when it changes, not every move.
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD, CPoint point) override {
        const DROPEFFECT answer =
            data->IsDataAvailable(CF_HDROP) && point.x >= m_takingFromX ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        if (answer != m_lastAnswer)
            Log("over " + std::to_string(answer));
        m_lastAnswer = answer;
        return answer;
    }
    void OnDragLeave() override { Log("leave"); }
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override {
        STGMEDIUM medium{};
        if (!data->GetData(CF_HDROP, &medium))
            return FALSE;
        const auto drop = static_cast<HDROP>(medium.hGlobal);
        const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            std::string path(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
            DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size()));
            path.pop_back();
            m_files.push_back(path);
        }
        ReleaseStgMedium(&medium);
        Log("drop effect " + std::to_string(effect) + " at " + std::to_string(point.x) + "," +
            std::to_string(point.y));
        return TRUE;
    }

    std::vector<std::string> m_files;

private:
    int m_takingFromX;
    DROPEFFECT m_lastAnswer = DROPEFFECT_NONE;
};
