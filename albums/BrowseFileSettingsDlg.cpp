// The sliders hold the sizes in the ranges the previews can show; the previews get each size as a
// fraction of its slider's span. A size outside its slider's range is shown at the range's end and kept
// as given until its slider moves.

#include "albums/BrowseFileSettingsDlg.h"

#include "platform/base/AppServices.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/CommandMap.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ScrollBar.h"

#include <algorithm>

namespace {

// DoDataExchange binds the controls by these ids, and OnColorChosen tells the two pickers apart by
// the id a picker sends.
constexpr UINT kBrowseFileSettingsDlgTemplateId = 6010;
constexpr int kBkColorPickerId = 1369;
constexpr int kTextColorPickerId = 1370;
constexpr int kThumbWidthSliderId = 6011;
constexpr int kThumbHeightSliderId = 6012;
constexpr int kSpacingXSliderId = 6013;
constexpr int kSpacingYSliderId = 6014;
constexpr int kSaveSettingsId = 6015;
constexpr int kSpacingPreviewId = 6016;
constexpr int kSizePreviewId = 6017;
// The caption of the background picker's default-colour box.
constexpr UINT kDefaultColorTextId = 61527;

// The thumbnail sliders span 68 positions, from 32 to 100, with a tick every 17, at 32, 49, 66, 83
// and 100. The spacing sliders span 30, from 20 to 50, with a tick every 3.
constexpr int kThumbMin = 32;
constexpr int kThumbMax = 100;
constexpr int kThumbTicks = 17;
constexpr int kSpacingMin = 20;
constexpr int kSpacingMax = 50;
constexpr int kSpacingTicks = 3;

// The range is set before the position; a trackbar clamps its position to the range it has at that
// moment.
void SetUpSlider(CSliderCtrl& slider, int low, int high, int ticks, int position) {
    slider.SetRange(low, high, TRUE);
    slider.SetTicFreq(ticks);
    slider.SetPos(position);
}

} // namespace

CBrowseFileSettingsDlg::CBrowseFileSettingsDlg(CWnd* parent)
    : CDialog(kBrowseFileSettingsDlgTemplateId, parent) {
    // These are system defaults only, and a later SetSettings replaces them.
    m_settings.backgroundColor = GetSysColor(COLOR_WINDOW);
    m_settings.textColor = GetSysColor(COLOR_WINDOWTEXT);
    m_BkColorPicker.SetDefaultText(AppServices().LoadString(kDefaultColorTextId));
}

CBrowseFileSettingsDlg::~CBrowseFileSettingsDlg() = default;

void CBrowseFileSettingsDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kTextColorPickerId, m_TextColorPicker);
    DDX_Control(exchange, kBkColorPickerId, m_BkColorPicker);
    DDX_Control(exchange, kSpacingPreviewId, m_SpacingPreview);
    DDX_Control(exchange, kSizePreviewId, m_SizePreview);
    DDX_Control(exchange, kThumbHeightSliderId, m_ThumbHeightSlider);
    DDX_Control(exchange, kThumbWidthSliderId, m_ThumbWidthSlider);
    DDX_Slider(exchange, kThumbHeightSliderId, m_settings.thumbHeight);
    DDX_Slider(exchange, kThumbWidthSliderId, m_settings.thumbWidth);
    DDX_Control(exchange, kSpacingYSliderId, m_SpacingYSlider);
    DDX_Control(exchange, kSpacingXSliderId, m_SpacingXSlider);
    DDX_Slider(exchange, kSpacingYSliderId, m_settings.spacingY);
    DDX_Slider(exchange, kSpacingXSliderId, m_settings.spacingX);
    // When loading, the sliders just take the positions; the rest only applies when saving.
    if (!exchange->m_bSaveAndValidate)
        return;
    // A slider still where it was shown leaves the size it was given alone.
    const auto keep = [](int& value, int given, int low, int high) {
        if (value == std::clamp(given, low, high))
            value = given;
    };
    keep(m_settings.thumbWidth, m_given.thumbWidth, kThumbMin, kThumbMax);
    keep(m_settings.thumbHeight, m_given.thumbHeight, kThumbMin, kThumbMax);
    keep(m_settings.spacingX, m_given.spacingX, kSpacingMin, kSpacingMax);
    keep(m_settings.spacingY, m_given.spacingY, kSpacingMin, kSpacingMax);
}

// m_given has to be taken here, after SetSettings and before any slider moves, because the keep
// step on save compares against it.
BOOL CBrowseFileSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_SizePreview.CreateMemDC();
    m_given = m_settings;
    SetUpSlider(m_ThumbWidthSlider, kThumbMin, kThumbMax, kThumbTicks,
                std::clamp(m_settings.thumbWidth, kThumbMin, kThumbMax));
    SetUpSlider(m_ThumbHeightSlider, kThumbMin, kThumbMax, kThumbTicks,
                std::clamp(m_settings.thumbHeight, kThumbMin, kThumbMax));
    // A preview gets the offset from the minimum within a span of 68: a width of 66 is 34 of 68,
    // half the span.
    m_SizePreview.SetHorizontalRange(kThumbMax - kThumbMin);
    m_SizePreview.SetVerticalRange(kThumbMax - kThumbMin);
    ShowThumbSize();

    m_SpacingPreview.SetMode(CStaticThmbSize::kSpacingMode);
    m_SpacingPreview.CreateMemDC();
    // An out-of-range spacing is clamped for display only; a given 60 shows at 50, which is 30 of
    // 30.
    const int spacingX = std::clamp(m_settings.spacingX, kSpacingMin, kSpacingMax);
    SetUpSlider(m_SpacingXSlider, kSpacingMin, kSpacingMax, kSpacingTicks, spacingX);
    m_SpacingPreview.SetHorizontalRange(kSpacingMax - kSpacingMin);
    m_SpacingPreview.SetHorizontalValue(spacingX - kSpacingMin);
    const int spacingY = std::clamp(m_settings.spacingY, kSpacingMin, kSpacingMax);
    SetUpSlider(m_SpacingYSlider, kSpacingMin, kSpacingMax, kSpacingTicks, spacingY);
    m_SpacingPreview.SetVerticalRange(kSpacingMax - kSpacingMin);
    m_SpacingPreview.SetVerticalValue(spacingY - kSpacingMin);

    m_BkColorPicker.SetColor(m_settings.backgroundColor);
    m_TextColorPicker.SetColor(m_settings.textColor);
    return TRUE;
}

BOOL CBrowseFileSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only the save button's click is taken here; every other command goes on to the dialog.
    static const CommandEntry<CBrowseFileSettingsDlg> kCommands[] = {
        {kSaveSettingsId, BN_CLICKED, &CBrowseFileSettingsDlg::OnSaveSettings}};
    return DispatchCommand(*this, kCommands, wParam) || CDialog::OnCommand(wParam, lParam);
}

LRESULT CBrowseFileSettingsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The pickers send this with their own id in lParam; returning 1 keeps the message from the
    // dialog's default handling.
    if (message == CPN_SELENDOK) {
        OnColorChosen(static_cast<int>(lParam));
        return 1;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// UpdateData(TRUE) runs the keep step first, so sizes the user did not move are written as given.
// The dialog stays open.
void CBrowseFileSettingsDlg::OnSaveSettings() {
    UpdateData(TRUE);
    WriteBrowseThumbnailSettings(m_strSection, m_settings);
}

// A choice from any other id changes nothing.
void CBrowseFileSettingsDlg::OnColorChosen(int pickerId) {
    if (pickerId == kBkColorPickerId)
        m_settings.backgroundColor = m_BkColorPicker.GetColor();
    else if (pickerId == kTextColorPickerId)
        m_settings.textColor = m_TextColorPicker.GetColor();
}

// Horizontal sliders are the width and the X gap. The gap repaints its preview at once, because
// UpdateWindow paints what Invalidate marked.
void CBrowseFileSettingsDlg::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar) {
    const HWND slider = scrollBar ? scrollBar->m_hWnd : nullptr;
    if (slider == m_ThumbWidthSlider.m_hWnd) {
        OnThumbSizeScrolled(m_ThumbWidthSlider);
    } else if (slider == m_SpacingXSlider.m_hWnd) {
        m_settings.spacingX = m_SpacingXSlider.GetPos();
        m_SpacingPreview.SetHorizontalValue(m_settings.spacingX - kSpacingMin);
        m_SpacingPreview.Invalidate();
        m_SpacingPreview.UpdateWindow();
    }
    CDialog::OnHScroll(code, position, scrollBar);
}

// Vertical sliders are the height and the Y gap, handled like their horizontal pair.
void CBrowseFileSettingsDlg::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
    const HWND slider = scrollBar ? scrollBar->m_hWnd : nullptr;
    if (slider == m_ThumbHeightSlider.m_hWnd) {
        OnThumbSizeScrolled(m_ThumbHeightSlider);
    } else if (slider == m_SpacingYSlider.m_hWnd) {
        m_settings.spacingY = m_SpacingYSlider.GetPos();
        m_SpacingPreview.SetVerticalValue(m_settings.spacingY - kSpacingMin);
        m_SpacingPreview.Invalidate();
        m_SpacingPreview.UpdateWindow();
    }
    CDialog::OnVScroll(code, position, scrollBar);
}

// First all sliders are read, with the keep step. Then both sides take the moved slider's
// position, and UpdateData(FALSE) moves the other slider to match. Example: width moved to 50 sets
// the height to 50 and its slider jumps there.
void CBrowseFileSettingsDlg::OnThumbSizeScrolled(const CSliderCtrl& moved) {
    UpdateData(TRUE);
    const int side = moved.GetPos();
    m_settings.thumbWidth = side;
    m_settings.thumbHeight = side;
    UpdateData(FALSE);
    ShowThumbSize();
    m_SizePreview.UpdateWindow();
}

// The clamp covers sizes given outside the range: 120 shows as 100, the full span of 68.
void CBrowseFileSettingsDlg::ShowThumbSize() {
    m_SizePreview.SetHorizontalValue(std::clamp(m_settings.thumbWidth, kThumbMin, kThumbMax) - kThumbMin);
    m_SizePreview.SetVerticalValue(std::clamp(m_settings.thumbHeight, kThumbMin, kThumbMax) - kThumbMin);
    m_SizePreview.Invalidate();
}
