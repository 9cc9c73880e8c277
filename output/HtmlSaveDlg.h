#pragma once
// CHtmlSaveDlg: the Save As dialog for a web page of the page. Beneath the chooser, template 512 holds
// the picture's width and height, which follow each other in the page's aspect ratio, and whether the
// saved page is opened afterwards. Every change is written straight to the caller's variables. Before
// it closes, the dialog asks about the files of the user's that the page's pictures would replace.

#include "page/PreviewHtmlNames.h"
#include "platform/base/String.h"
#include "platform/ui/FileDialog.h"

class CHtmlSaveDlg : public CFileDialog {
public:
    static constexpr UINT kTemplateId = 512;
    // A side larger than this would make page pictures of gigabytes.
    static constexpr int kLargestSide = 10000;

    // size: the caller's width and height; openAfterSaving: the caller's flag; aspectRatio: page height
    // / page width. None is owned. filesOf: what the page writes beside a chosen name (empty: nothing).
    CHtmlSaveDlg(int* size, BOOL* openAfterSaving, float aspectRatio, LPCTSTR filter, CWnd* parent,
                 WebPageFilesOf filesOf = {});

    // EN_CHANGE of the width (1013) and height (1014) fields: a number above 2 that differs from the
    // stored one is taken and the other side follows it; where either side would pass kLargestSide,
    // both are made smaller in the page's ratio and shown so.
    void OnWidthChange();
    void OnHeightChange();
    // Check box 1015.
    void OnOpenFlagChange();

protected:
    BOOL OnInitDialog() override;
    BOOL OnFileNameOK() override;

private:
    // side: 0 for the width, 1 for the height.
    void OnSideChange(int side);
    // The other side of a side of that length in the page's ratio.
    int FollowingSide(int side, int length) const;

    int* m_pSize;
    float m_aspectRatio;
    BOOL* m_pOpenAfterSaving;
    WebPageFilesOf m_filesOf;
};

// The dialog's hook: its commands go to the dialog object, then every message to the hook it replaced.
UINT_PTR HtmlSaveDlgHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Asks for the web page's file with filter 271 and template 512: the chosen full path, or empty when
// cancelled. size and openAfterSaving change while the user types, also when he then cancels. filesOf
// tells what the page writes beside a chosen name, for the question before the dialog closes.
CString RunHtmlSaveDialog(int size[2], BOOL* openAfterSaving, float aspectRatio, CWnd* parent,
                          const WebPageFilesOf& filesOf = {});
