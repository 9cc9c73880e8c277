// The save dialog's page: the lists follow the chosen file type, the size fields keep the picture's
// proportions, and a depth too small for the picture's colours needs the user's yes.

#include "editing/PreviewSaveFileDlg.h"

#include "image/ExtMgr.h"
#include "platform/base/AppServices.h"
#include "platform/base/Lists.h"
#include "platform/base/Resource.h"
#include "platform/ui/CommandMap.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr WORD kPreviewSaveTemplateId = 108;
constexpr UINT kFewerColoursQuestion = 409;
constexpr UINT kUnwritableType = 7240;
constexpr UINT kNameEndsInDot = 7241;
constexpr UINT kCursorTooLarge = 7242;

// The cursor writer keeps each side in one byte of its directory entry, 0 standing for 256: larger
// pictures it refuses.
constexpr int kLargestCursorSide = 256;

constexpr int kColorDepthList = 7001;
constexpr int kResampleList = 1152;
constexpr int kPresetList = 1153;
constexpr int kPercentMode = 1143;
constexpr int kSizeMode = 1146;
constexpr int kPercentField = 1144;
constexpr int kPercentSpin = 1097;
constexpr int kWidthField = 1147;
constexpr int kWidthSpin = 1148;
constexpr int kHeightField = 1149;
constexpr int kHeightSpin = 1150;
constexpr int kKeepProportions = 1151;

struct ListEntry {
    const char* text;
    int data;
};

constexpr ListEntry kResampleModes[] = {{"Normal", 0}, {"Resample", 2}, {"Bicubic", 4}};
constexpr ListEntry kPresets[] = {{"Druck einfach", 0},    {"Druck mittel", 1},    {"Druck hoch", 2},
                                  {"Internet einfach", 3}, {"Internet mittel", 4}, {"Internet hoch", 5}};

// How many colours a depth holds, in 64 bits so that 32 bits and more do not overflow.
std::uint64_t ColoursOfDepth(int bits) {
    if (bits >= 64)
        return std::numeric_limits<std::uint64_t>::max();
    return std::uint64_t{1} << std::max(bits, 0);
}

// Palette depths keep up to 2^bits colours of any kind; true colour keeps all. The depths between hold
// five bits a channel, which keeps the colours of no photo.
constexpr int kLargestPaletteDepth = 8;
constexpr int kTrueColourDepth = 24;

bool KeepsEveryColour(int bits, int colours) {
    if (bits >= kTrueColourDepth)
        return true;
    return bits <= kLargestPaletteDepth && ColoursOfDepth(bits) >= static_cast<std::uint64_t>(colours);
}

// The field's number, at least one pixel or percent; false for a text that is no number (empty while
// typing).
bool ParseSizeField(const CString& text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.GetString(), &end, 10);
    if (end == text.GetString())
        return false;
    value = static_cast<int>(
        std::clamp<long>(parsed, CPreviewSaveFileDlg::kSmallestSize, std::numeric_limits<int>::max()));
    return true;
}

// A computed side, truncated and at least one pixel: a quotient within a millionth of a whole number is
// that number, so that the ratio's rounding takes no pixel off an exact side (a picture's sides stay far
// below a million).
int ComputedSide(double value) {
    const double whole = std::round(value);
    const double side = std::abs(value - whole) < 1e-6 ? whole : std::floor(value);
    if (!(side >= CPreviewSaveFileDlg::kSmallestSize))
        return CPreviewSaveFileDlg::kSmallestSize;
    return static_cast<int>(std::min<double>(side, std::numeric_limits<int>::max()));
}

// The height a width gives with kept proportions (width / ratio), as the save computes it.
int HeightOfWidth(int width, double aspectRatio) {
    return ComputedSide(width / aspectRatio);
}

// The narrowest width whose height reaches the typed one: a height that some width gives is written as
// typed, one that the widths step over (a tall picture) as the next one up. Truncating height x ratio
// would give a width a pixel too narrow wherever the ratio's product falls between two widths. No width
// below the truncated product reaches the height, so the search starts there.
int WidthOfHeight(int height, double aspectRatio) {
    int width = ComputedSide(height * aspectRatio);
    while (width < std::numeric_limits<int>::max() && HeightOfWidth(width, aspectRatio) < height)
        ++width;
    return width;
}

// Field index of a 0-separated filter list ("text\0pattern\0...\0\0"); empty beyond its end.
CString FilterField(LPCTSTR filter, int index) {
    if (!filter)
        return {};
    const char* field = filter;
    for (int i = 0; i < index; ++i) {
        if (!*field)
            return {};
        field += std::char_traits<char>::length(field) + 1;
    }
    return field;
}

} // namespace

CPreviewSaveFileDlg::CPreviewSaveFileDlg(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName,
                                         DWORD flags, LPCTSTR filter, CWnd* parent)
    : CFileDialog(openFileDialog, defaultExtension, fileName, flags, filter, parent) {
    m_ofn.Flags |= OFN_ENABLETEMPLATE | OFN_EXPLORER;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kPreviewSaveTemplateId);
}

INT_PTR CPreviewSaveFileDlg::DoModal() {
    m_ofn.hInstance = AfxGetResourceHandle();
    return CFileDialog::DoModal();
}

void CPreviewSaveFileDlg::GetResultSize(CSize& size, int sourceWidth, int sourceHeight) const {
    std::int64_t width = sourceWidth;
    std::int64_t height = sourceHeight;
    if (m_nSizeMode == 1) {
        width = m_nWidth;
        height = m_nHeight;
        if (m_nKeepProportions && sourceWidth > 0)
            height = std::int64_t{sourceHeight} * m_nWidth / sourceWidth;
    } else if (m_nPercent != 100) {
        width = std::int64_t{sourceWidth} * m_nPercent / 100;
        height = std::int64_t{sourceHeight} * m_nPercent / 100;
    }
    const auto side = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, 1, std::numeric_limits<int>::max()));
    };
    size = CSize(side(width), side(height));
}

BOOL CPreviewSaveFileDlg::OnInitDialog() {
    CFileDialog::OnInitDialog();
    m_sourceSize = CSize(m_nWidth, m_nHeight);
    m_colorDepths.SubclassDlgItem(kColorDepthList, this);
    m_resampleModes.SubclassDlgItem(kResampleList, this);
    m_presets.SubclassDlgItem(kPresetList, this);
    FillResampleModes();
    FillColorDepths(CurrentFileType());
    FillPresets();
    EnablePresets(CurrentFileType());
    // The spins show their position in their fields: they start at the fields' values. Lower bound
    // 3000, upper 1: the up arrow lowers the value.
    m_writingField = true;
    const struct {
        CSpinButtonCtrl& spin;
        int spinId;
        int fieldId;
        int value;
    } spins[] = {{m_percentSpin, kPercentSpin, kPercentField, m_nPercent},
                 {m_widthSpin, kWidthSpin, kWidthField, m_nWidth},
                 {m_heightSpin, kHeightSpin, kHeightField, m_nHeight}};
    for (const auto& entry : spins) {
        entry.spin.SubclassDlgItem(static_cast<UINT>(entry.spinId), this);
        entry.spin.SetRange(kLargestSize, kSmallestSize);
        entry.spin.SetBuddy(GetDlgItem(entry.fieldId));
        entry.spin.SetPos(entry.value);
        WriteField(entry.fieldId, entry.value);
    }
    CheckDlgButton(kPercentMode, m_nSizeMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSizeMode, m_nSizeMode == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kKeepProportions, m_nKeepProportions ? BST_CHECKED : BST_UNCHECKED);
    m_writingField = false;
    EnableSizeControls();
    return TRUE;
}

BOOL CPreviewSaveFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    static const CommandEntry<CPreviewSaveFileDlg> kCommands[] = {
        {kColorDepthList, CBN_SELCHANGE, &CPreviewSaveFileDlg::OnColorDepthChange},
        {kResampleList, CBN_SELCHANGE, &CPreviewSaveFileDlg::OnResampleChange},
        {kPresetList, CBN_SELCHANGE, &CPreviewSaveFileDlg::OnPresetChange},
        {kPercentMode, BN_CLICKED, &CPreviewSaveFileDlg::OnPercentMode},
        {kSizeMode, BN_CLICKED, &CPreviewSaveFileDlg::OnSizeMode},
        {kKeepProportions, BN_CLICKED, &CPreviewSaveFileDlg::OnKeepProportions},
        {kPercentField, EN_CHANGE, &CPreviewSaveFileDlg::OnPercentChange},
        {kWidthField, EN_CHANGE, &CPreviewSaveFileDlg::OnWidthChange},
        {kHeightField, EN_CHANGE, &CPreviewSaveFileDlg::OnHeightChange},
        {kPercentField, EN_KILLFOCUS, &CPreviewSaveFileDlg::SettleSizeFields},
        {kWidthField, EN_KILLFOCUS, &CPreviewSaveFileDlg::SettleSizeFields},
        {kHeightField, EN_KILLFOCUS, &CPreviewSaveFileDlg::SettleSizeFields}};
    return DispatchCommand(*this, kCommands, wParam) || CFileDialog::OnCommand(wParam, lParam);
}

BOOL CPreviewSaveFileDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == UDN_DELTAPOS && header->hwndFrom == m_heightSpin.m_hWnd) {
        // Nonzero: the dialog took the step, the spin makes none of its own.
        *result = StepHeight(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta) ? 1 : 0;
        return TRUE;
    }
    return CFileDialog::OnNotify(wParam, lParam, result);
}

void CPreviewSaveFileDlg::OnTypeChange() {
    FillColorDepths(CurrentFileType());
    EnablePresets(CurrentFileType());
    CFileDialog::OnTypeChange();
}

BOOL CPreviewSaveFileDlg::OnFileNameOK() {
    SettleSizeFields();
    if (RefusesNameEndingInDot() || RefusesUnwritableType() || RefusesCursorSize())
        return TRUE;
    FollowTypedExtension();
    // Depth 0 lets the plug-in choose, so there is nothing to warn about.
    if (m_nColorDepth > 0 && m_nColorsUsed > 0 &&
        ColoursOfDepth(m_nColorDepth) < static_cast<std::uint64_t>(m_nColorsUsed) &&
        AppServices().MessageBox(kFewerColoursQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return TRUE;
    return CFileDialog::OnFileNameOK();
}

// The plug-in saves by the name's extension: a name with one that no plug-in writes would fail only after
// the dialog. The user learns which extensions can be written, and the dialog stays.
bool CPreviewSaveFileDlg::RefusesUnwritableType() const {
    const CString typed = GetFileExt();
    CExtMgr* codecs = GetExtMgr();
    if (typed.IsEmpty() || !codecs || codecs->FindPluginForSave(typed))
        return false;
    CString text;
    text.Format(AppServices().LoadString(kUnwritableType), typed.GetString(),
                WritableExtensions().GetString());
    AppServices().MessageBoxText(text, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// A name ending in '.' has an empty extension: no plug-in is found for it, and the name takes no default
// extension either.
bool CPreviewSaveFileDlg::RefusesNameEndingInDot() const {
    const CString name = GetFileName();
    if (name.Right(1) != ".")
        return false;
    CString text;
    text.Format(AppServices().LoadString(kNameEndsInDot), name.GetString(), WritableExtensions().GetString());
    AppServices().MessageBoxText(text, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// The size is the one the save writes, so the user can still choose a smaller one in this dialog.
bool CPreviewSaveFileDlg::RefusesCursorSize() const {
    if (GetFileExt().CompareNoCase("cur") != 0)
        return false;
    CSize size;
    GetResultSize(size, m_sourceSize.cx, m_sourceSize.cy);
    if (size.cx <= kLargestCursorSide && size.cy <= kLargestCursorSide)
        return false;
    CString text;
    text.Format(AppServices().LoadString(kCursorTooLarge), kLargestCursorSide, kLargestCursorSide,
                static_cast<int>(size.cx), static_cast<int>(size.cy));
    AppServices().MessageBoxText(text, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// ".bmp, .jpg, ..." as the plug-ins list them.
CString CPreviewSaveFileDlg::WritableExtensions() const {
    CStringList extensions;
    if (CExtMgr* codecs = GetExtMgr())
        codecs->GetSaveExtensions(extensions);
    CString writable;
    for (POSITION position = extensions.GetHeadPosition(); position;)
        writable += (writable.IsEmpty() ? "." : ", .") + extensions.GetNext(position);
    return writable;
}

// The part after the first '.' of the chosen type's pattern, up to a further pattern: "*.jpg;*.jpeg"
// gives "jpg".
CString CPreviewSaveFileDlg::CurrentFileType() const {
    const CString pattern = FilterField(m_ofn.lpstrFilter, 2 * static_cast<int>(m_ofn.nFilterIndex) - 1);
    const int dot = pattern.Find('.');
    if (dot < 0)
        return {};
    CString type = pattern.Mid(dot + 1);
    const int next = type.Find(';');
    return next < 0 ? type : type.Left(next);
}

// The plug-in saves by the name's extension, whatever type the list shows: a typed extension that a
// plug-in saves chooses its type (when the list has one), and the depths and qualities offered become
// that plug-in's, so that the depth handed on is one it writes.
void CPreviewSaveFileDlg::FollowTypedExtension() {
    const CString typed = GetFileExt();
    CExtMgr* codecs = GetExtMgr();
    if (typed.IsEmpty() || !codecs || !codecs->FindPluginForSave(typed))
        return;
    const int listed = TypeIndexOf(typed);
    if (listed == static_cast<int>(m_ofn.nFilterIndex) ||
        (listed == 0 && typed.CompareNoCase(CurrentFileType()) == 0))
        return;
    if (listed > 0)
        m_ofn.nFilterIndex = static_cast<DWORD>(listed);
    const CString type = listed > 0 ? CurrentFileType() : typed;
    FillColorDepths(type);
    EnablePresets(type);
}

// The 1-based index of the first type whose patterns hold "*.extension", 0 when none does.
int CPreviewSaveFileDlg::TypeIndexOf(const CString& extension) const {
    const CString wanted = "*." + extension;
    for (int index = 1;; ++index) {
        const CString patterns = FilterField(m_ofn.lpstrFilter, 2 * index - 1);
        if (patterns.IsEmpty())
            return 0;
        for (int start = 0; start <= patterns.GetLength();) {
            int end = patterns.Find(';', start);
            if (end < 0)
                end = patterns.GetLength();
            CString pattern = patterns.Mid(start, end - start);
            if (pattern.TrimLeft().TrimRight().CompareNoCase(wanted) == 0)
                return index;
            start = end + 1;
        }
    }
}

void CPreviewSaveFileDlg::FillColorDepths(const CString& type) {
    CExtMgr* codecs = GetExtMgr();
    CColorDepthList depths;
    if (codecs)
        codecs->GetColorDepthsForExtension(depths, type);
    m_colorDepths.ResetContent();
    m_colorDepths.EnableWindow(!depths.IsEmpty());
    if (depths.IsEmpty()) {
        m_nColorDepth = 0;
        return;
    }
    // The smallest depth that keeps every colour the picture uses; the first without a count or such a
    // depth.
    int preselected = 0;
    int preselectedBits = std::numeric_limits<int>::max();
    for (POSITION position = depths.GetHeadPosition(); position;) {
        CColorDepth* depth = depths.GetNext(position);
        const int index = m_colorDepths.AddString(depth->m_name);
        m_colorDepths.SetItemData(index, static_cast<DWORD_PTR>(depth->m_bits));
        if (m_nColorsUsed > 0 && KeepsEveryColour(depth->m_bits, m_nColorsUsed) &&
            depth->m_bits < preselectedBits) {
            preselected = index;
            preselectedBits = depth->m_bits;
        }
        delete depth;
    }
    m_colorDepths.SetCurSel(preselected);
    m_nColorDepth = static_cast<int>(m_colorDepths.GetItemData(preselected));
}

void CPreviewSaveFileDlg::FillResampleModes() {
    for (const ListEntry& mode : kResampleModes)
        m_resampleModes.SetItemData(m_resampleModes.AddString(mode.text), static_cast<DWORD_PTR>(mode.data));
    m_resampleModes.SetCurSel(0);
    m_nResampleMode = kResampleModes[0].data;
}

void CPreviewSaveFileDlg::FillPresets() {
    for (const ListEntry& preset : kPresets)
        m_presets.SetItemData(m_presets.AddString(preset.text), static_cast<DWORD_PTR>(preset.data));
    m_presets.SetCurSel(0);
    m_nPreset = kPresets[0].data;
}

void CPreviewSaveFileDlg::EnablePresets(const CString& type) {
    CExtMgr* codecs = GetExtMgr();
    m_presets.EnableWindow(codecs && codecs->ExtensionHasQuality(type));
}

void CPreviewSaveFileDlg::EnableSizeControls() {
    const BOOL explicitSize = m_nSizeMode == 1;
    for (const int id : {kWidthField, kWidthSpin, kHeightField, kHeightSpin, kKeepProportions})
        EnableItem(id, explicitSize);
    for (const int id : {kPercentField, kPercentSpin})
        EnableItem(id, !explicitSize);
}

void CPreviewSaveFileDlg::EnableItem(int id, BOOL enable) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

void CPreviewSaveFileDlg::OnColorDepthChange() {
    const int selection = m_colorDepths.GetCurSel();
    if (selection >= 0)
        m_nColorDepth = static_cast<int>(m_colorDepths.GetItemData(selection));
}

void CPreviewSaveFileDlg::OnResampleChange() {
    const int selection = m_resampleModes.GetCurSel();
    if (selection >= 0)
        m_nResampleMode = static_cast<int>(m_resampleModes.GetItemData(selection));
}

void CPreviewSaveFileDlg::OnPresetChange() {
    const int selection = m_presets.GetCurSel();
    if (selection >= 0)
        m_nPreset = static_cast<int>(m_presets.GetItemData(selection));
}

void CPreviewSaveFileDlg::OnPercentMode() {
    m_nSizeMode = 0;
    EnableSizeControls();
}

void CPreviewSaveFileDlg::OnSizeMode() {
    m_nSizeMode = 1;
    EnableSizeControls();
}

void CPreviewSaveFileDlg::OnKeepProportions() {
    ReadControls();
    KeepHeightToWidth();
}

void CPreviewSaveFileDlg::OnPercentChange() {
    if (!m_writingField)
        ReadControls();
}

// While a side's field holds no number (emptied to type anew), the other side stays as it is. A field
// changed without the focus (by its spin) is no field being typed in: it settles at once.
void CPreviewSaveFileDlg::OnWidthChange() {
    if (m_writingField)
        return;
    ReadControls();
    if (HoldsNumber(kWidthField))
        KeepHeightToWidth();
    SettleUnlessTyping(kWidthField);
}

void CPreviewSaveFileDlg::OnHeightChange() {
    if (m_writingField)
        return;
    ReadControls();
    if (HoldsNumber(kHeightField))
        KeepWidthToHeight();
    SettleUnlessTyping(kHeightField);
}

// A step of the height's spin with kept proportions goes to the next height in the arrow's direction that
// some width gives, and to that width: a plain step of one would be taken back by the typed-height rule
// wherever the widths step over heights (a tall picture). Within the spin's range; false where the spin
// steps itself.
bool CPreviewSaveFileDlg::StepHeight(int delta) {
    ReadControls();
    if (!KeepsProportions() || delta == 0)
        return false;
    // A typed height beyond the range steps from its end, as the spin does.
    const int from = std::clamp(m_nHeight, kSmallestSize, kLargestSize + 1);
    if (delta > 0 && from >= kLargestSize)
        return true;
    const int width =
        delta > 0 ? WidthOfHeight(from + 1, m_aspectRatio) : WidthOfHeight(from, m_aspectRatio) - 1;
    const int height = HeightOfWidth(width, m_aspectRatio);
    const bool moves = delta > 0 ? height > from : height < from;
    if (width < kSmallestSize || height > kLargestSize || !moves)
        return true;
    m_nWidth = width;
    m_nHeight = height;
    WriteField(kWidthField, m_nWidth);
    WriteField(kHeightField, m_nHeight);
    return true;
}

void CPreviewSaveFileDlg::SettleUnlessTyping(int id) {
    if (GetFocus() != GetDlgItem(id))
        SettleSizeFields();
}

bool CPreviewSaveFileDlg::HoldsNumber(int id) const {
    CString text;
    GetDlgItemText(id, text);
    int value = 0;
    return ParseSizeField(text, value);
}

// A field left (or the dialog accepted) shows what the save takes: the percent and the width as read, the
// height that kept proportions give; an empty field gets its value back.
void CPreviewSaveFileDlg::SettleSizeFields() {
    ReadControls();
    const bool wasWriting = m_writingField;
    m_writingField = true;
    KeepHeightToWidth();
    WriteField(kPercentField, m_nPercent);
    WriteField(kWidthField, m_nWidth);
    WriteField(kHeightField, m_nHeight);
    m_writingField = wasWriting;
}

// A field that holds no number (emptied while typing) keeps its member; a number below one counts as one.
void CPreviewSaveFileDlg::ReadControls() {
    const struct {
        int id;
        int& value;
    } fields[] = {{kPercentField, m_nPercent}, {kWidthField, m_nWidth}, {kHeightField, m_nHeight}};
    for (const auto& field : fields) {
        CString text;
        GetDlgItemText(field.id, text);
        ParseSizeField(text, field.value);
    }
    m_nKeepProportions = IsDlgButtonChecked(kKeepProportions) == BST_CHECKED ? 1 : 0;
    m_nSizeMode = IsDlgButtonChecked(kSizeMode) == BST_CHECKED ? 1 : 0;
}

// The height is what the save takes from the width: the fields show the size that is written.
void CPreviewSaveFileDlg::KeepHeightToWidth() {
    if (!KeepsProportions())
        return;
    m_nHeight = HeightOfWidth(m_nWidth, m_aspectRatio);
    WriteField(kHeightField, m_nHeight);
}

// The width that follows a typed height. The height field is left as typed while the user is at it; the
// height the width gives (the next one up where no width gives it exactly) shows once the field is left.
void CPreviewSaveFileDlg::KeepWidthToHeight() {
    if (!KeepsProportions())
        return;
    m_nWidth = WidthOfHeight(m_nHeight, m_aspectRatio);
    WriteField(kWidthField, m_nWidth);
}

bool CPreviewSaveFileDlg::KeepsProportions() const {
    return m_nSizeMode == 1 && m_nKeepProportions && m_aspectRatio != 0.0;
}

// Rewrites the field only when its text differs; the change this makes fires no rule, so a typed side is
// never changed back through the other side it set.
void CPreviewSaveFileDlg::WriteField(int id, int value) {
    CString text;
    text.Format("%d", value);
    CString shown;
    GetDlgItemText(id, shown);
    if (shown == text)
        return;
    const bool wasWriting = m_writingField;
    m_writingField = true;
    SetDlgItemText(id, text);
    m_writingField = wasWriting;
}
