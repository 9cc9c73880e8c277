/*
 * Wraps one opened handle from the scanner library: the constructor opens it and the destructor
 * closes it. The calls that act on the device record their status for Status. Options are looked
 * up by name on every use by walking the descriptors, so Apply's settings of source, mode, area
 * and resolution each go through FindOption and then the library's control call. Start and Read
 * then drive a frame, and Stop cancels it. Resolutions and DocumentSources read the descriptors'
 * constraints to tell the panel what to offer.
 */
#include "scanhost/ScannerDevice.h"

#include <algorithm>
#include <cstring>
#include <sane/saneopts.h>

namespace {

// Offered when a device gives its resolutions as a range.
constexpr int kCommonResolutions[] = {75, 100, 150, 200, 300, 400, 600, 1200, 2400};

enum Mode { kColor, kGray, kLineart };

} // namespace

CScannerDevice::CScannerDevice(const SaneLibrary& library, const std::string& device) : m_library(library) {
    // A failed open nulls the handle, so IsOpen turns false and the destructor skips the close.
    m_status = m_library.open(device.c_str(), &m_handle);
    if (m_status != SANE_STATUS_GOOD)
        m_handle = nullptr;
}

CScannerDevice::~CScannerDevice() {
    if (m_handle)
        m_library.close(m_handle);
}

int CScannerDevice::FindOption(const char* name) const {
    // Descriptor 0 is the option count in the standard, so the walk starts at 1 and ends where the
    // library returns null. An inactive option with the wanted name is passed over, and the search
    // goes on.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* option = m_library.getOptionDescriptor(m_handle, i);
        if (!option)
            return -1;
        if (option->name && std::strcmp(option->name, name) == 0 && SANE_OPTION_IS_ACTIVE(option->cap))
            return i;
    }
}

bool CScannerDevice::SetString(const char* name, const char* value) {
    const int index = FindOption(name);
    if (index < 0)
        return false;
    const SANE_Option_Descriptor* option = m_library.getOptionDescriptor(m_handle, index);
    // The buffer holds at least the option's declared size, plus the value's length, so a longer
    // value still fits when copied. For example, size 32 and "Flatbed" give 39 bytes.
    std::vector<char> buffer(static_cast<std::size_t>(std::max<SANE_Int>(option->size, 1)) +
                             std::strlen(value));
    std::strcpy(buffer.data(), value);
    m_status = m_library.controlOption(m_handle, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
    return m_status == SANE_STATUS_GOOD;
}

bool CScannerDevice::SetNumber(const char* name, double value) {
    const int index = FindOption(name);
    if (index < 0)
        return false;
    const SANE_Option_Descriptor* option = m_library.getOptionDescriptor(m_handle, index);
    // Fixed-point options take the value through SANE_FIX; integer ones are truncated, so 299.9
    // becomes 299.
    SANE_Word word = option->type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(value);
    m_status = m_library.controlOption(m_handle, index, SANE_ACTION_SET_VALUE, &word, nullptr);
    return m_status == SANE_STATUS_GOOD;
}

bool CScannerDevice::SetToLimit(const char* name, bool maximum, double* set) {
    const int index = FindOption(name);
    if (index < 0)
        return false;
    const SANE_Option_Descriptor* option = m_library.getOptionDescriptor(m_handle, index);
    // Only a range has a minimum and a maximum to take; a list or no constraint fails the call and
    // leaves set untouched.
    if (option->constraint_type != SANE_CONSTRAINT_RANGE)
        return false;
    const SANE_Word word = maximum ? option->constraint.range->max : option->constraint.range->min;
    const double value = option->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
    if (set)
        *set = value;
    return SetNumber(name, value);
}

bool CScannerDevice::Apply(int mode, int resolution, const std::string& documentSource, double& width,
                           double& height) {
    // An empty source leaves the device's own choice in place.
    if (!documentSource.empty() && !SetString("source", documentSource.c_str()))
        return false;
    bool modeSet = false;
    switch (mode) {
    case kColor:
        // The depth is tried but a refusal of it is ignored, so colour and grey succeed whenever
        // the mode is accepted.
        modeSet = SetString("mode", SANE_VALUE_SCAN_MODE_COLOR) && (SetNumber("depth", 8) || true);
        break;
    case kGray:
        modeSet = SetString("mode", SANE_VALUE_SCAN_MODE_GRAY) && (SetNumber("depth", 8) || true);
        break;
    case kLineart:
        // A device without line art scans grey at one bit.
        modeSet = SetString("mode", SANE_VALUE_SCAN_MODE_LINEART) ||
                  (SetString("mode", SANE_VALUE_SCAN_MODE_GRAY) && SetNumber("depth", 1));
        break;
    default:
        break;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    // The area is taken at its widest: top-left at the ranges' minimum, bottom-right at their
    // maximum. The chain stops at the first corner it cannot set, so the later corners stay 0 in
    // the width and height computed below.
    const bool areaSet = SetToLimit("tl-x", false, &left) && SetToLimit("tl-y", false, &top) &&
                         SetToLimit("br-x", true, &right) && SetToLimit("br-y", true, &bottom);
    width = right - left;
    height = bottom - top;
    // The resolution is set only when the mode succeeded. The area has been applied either way,
    // and a failure of any of the three makes Apply false.
    return modeSet && SetNumber("resolution", resolution) && areaSet;
}

std::vector<int> CScannerDevice::Resolutions() const {
    std::vector<int> resolutions;
    const int index = FindOption("resolution");
    const SANE_Option_Descriptor* option =
        index < 0 ? nullptr : m_library.getOptionDescriptor(m_handle, index);
    if (!option)
        return resolutions;
    const auto value = [option](SANE_Word word) {
        return static_cast<int>(option->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word);
    };
    if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = option->constraint.word_list;
        // A word list holds its count in element 0 and its values after it.
        for (SANE_Word i = 1; i <= list[0]; ++i)
            resolutions.push_back(value(list[i]));
    } else if (option->constraint_type == SANE_CONSTRAINT_RANGE) {
        // A range offers only the common resolutions inside it; for example, 50 to 600 yields 75
        // through 600. A range holding none of them yields an empty list.
        const int low = value(option->constraint.range->min), high = value(option->constraint.range->max);
        for (int dpi : kCommonResolutions)
            if (dpi >= low && dpi <= high)
                resolutions.push_back(dpi);
    }
    // Sorting and removing duplicates gives the ascending list, even for word lists given out of
    // order.
    std::sort(resolutions.begin(), resolutions.end());
    resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
    return resolutions;
}

std::vector<std::string> CScannerDevice::DocumentSources() const {
    std::vector<std::string> sources;
    const int index = FindOption("source");
    const SANE_Option_Descriptor* option =
        index < 0 ? nullptr : m_library.getOptionDescriptor(m_handle, index);
    // Only a string option constrained to a list of names gives sources; the list ends at a null
    // entry.
    if (option && option->type == SANE_TYPE_STRING && option->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* name = option->constraint.string_list; *name; ++name)
            sources.emplace_back(*name);
    return sources;
}

SANE_Status CScannerDevice::Start(SANE_Parameters& parameters) {
    // The parameters are zeroed first, so a failed start leaves nothing from an earlier frame in
    // them.
    parameters = SANE_Parameters{};
    m_status = m_library.start(m_handle);
    if (m_status == SANE_STATUS_GOOD)
        m_status = m_library.getParameters(m_handle, &parameters);
    return m_status;
}

SANE_Status CScannerDevice::Read(unsigned char* buffer, std::size_t size, std::size_t& length) {
    SANE_Int got = 0;
    m_status = m_library.read(m_handle, buffer, static_cast<SANE_Int>(size), &got);
    // Any status other than good, end of frame included, reports a length of 0; a negative count
    // from the library is clamped to 0 as well.
    length = m_status == SANE_STATUS_GOOD ? static_cast<std::size_t>(std::max<SANE_Int>(got, 0)) : 0;
    return m_status;
}

void CScannerDevice::Stop() {
    // Stop leaves m_status alone, so Status still reports the last start or read.
    m_library.cancel(m_handle);
}
