/*
 * Maps zlib results and the component's own negative error numbers to CZipException causes through
 * one table, and formats each cause's message with the archive's path. AfxThrowZipException
 * converts a number through ErrorToCause and throws it. CheckZlibResult lets Z_OK and Z_NEED_DICT
 * through and throws for anything else. GetErrorMessage searches the same table by cause instead
 * of by number, and falls back to a generic text.
 */
#include "library/zip/ZipException.h"

#include <zlib.h>

IMPLEMENT_DYNAMIC(CZipException, CException)

namespace {

// One row ties an error number to its cause and message text. zlib's results are small numbers
// around zero and the component's own start at -101, so the two ranges do not collide.
struct CauseEntry {
    int error;
    int cause;
    const char* text; // with the archive's path for %s
};

constexpr CauseEntry kCauses[] = {
    {Z_STREAM_END, CZipException::CauseStreamEnd, "Die komprimierten Daten in „%s“ enden zu früh."},
    {Z_NEED_DICT, CZipException::CauseNeedDictionary,
     "Die komprimierten Daten in „%s“ brauchen ein Wörterbuch."},
    {Z_ERRNO, CZipException::CauseErrno, "Beim Zugriff auf „%s“ ist ein Systemfehler aufgetreten."},
    {Z_STREAM_ERROR, CZipException::CauseStreamError,
     "Der Datenstrom von „%s“ ist in einem ungültigen Zustand."},
    {Z_DATA_ERROR, CZipException::CauseDataError, "Die komprimierten Daten in „%s“ sind beschädigt."},
    {Z_MEM_ERROR, CZipException::CauseMemoryError, "Für „%s“ reicht der Arbeitsspeicher nicht aus."},
    {Z_BUF_ERROR, CZipException::CauseBufferError,
     "Beim Entpacken von „%s“ ist ein Pufferfehler aufgetreten."},
    {Z_VERSION_ERROR, CZipException::CauseVersionError, "Die zlib-Version passt nicht zu „%s“."},
    {CZipException::kErrorCorruptArchive, CZipException::CauseCorruptArchive,
     "Das Zip-Archiv „%s“ ist beschädigt."},
    {CZipException::kErrorChecksumMismatch, CZipException::CauseChecksumMismatch,
     "Eine Datei im Zip-Archiv „%s“ hat eine falsche Prüfsumme."},
    {CZipException::kErrorNoVolumeCallback, CZipException::CauseNoVolumeCallback,
     "Das Zip-Archiv „%s“ ist auf mehrere Teile verteilt; solche Archive werden nicht gelesen."},
    {CZipException::kErrorAbortedByCallback, CZipException::CauseAbortedByCallback,
     "Das Lesen von „%s“ wurde abgebrochen."},
    {CZipException::kErrorNotRemovable, CZipException::CauseNotRemovable,
     "„%s“ liegt nicht auf einem Wechseldatenträger."},
    {CZipException::kErrorTooManyVolumes, CZipException::CauseTooManyVolumes,
     "Das Zip-Archiv „%s“ hätte zu viele Teile."},
    {CZipException::kErrorNameTooLong, CZipException::CauseNameTooLong,
     "Ein Dateiname im Zip-Archiv „%s“ ist zu lang."},
    {CZipException::kErrorEncrypted, CZipException::CauseEncrypted,
     "Eine Datei im Zip-Archiv „%s“ ist verschlüsselt; verschlüsselte Dateien werden nicht gelesen."},
};

// Used for CauseGeneric and for any cause without a row.
constexpr const char* kGenericText = "Beim Bearbeiten des Zip-Archivs „%s“ ist ein Fehler aufgetreten.";

} // namespace

int CZipException::ErrorToCause(int error) {
    // Linear search over the table; an unknown number, Z_OK included, gives CauseGeneric.
    for (const CauseEntry& entry : kCauses) {
        if (entry.error == error)
            return entry.cause;
    }
    return CauseGeneric;
}

BOOL CZipException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    const char* format = kGenericText;
    // The loop does not stop at a match, so if two rows shared a cause the last one would win. A
    // cause with no row keeps kGenericText.
    for (const CauseEntry& entry : kCauses) {
        if (entry.cause == m_iCause)
            format = entry.text;
    }
    // Every text names the archive, even an empty name.
    return CopyCauseMessage({format, nullptr}, m_iCause, m_strFileName, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowZipException(int error, LPCSTR fileName) {
    // Z_DATA_ERROR, for example, becomes CauseDataError, and the message then names fileName.
    throw new CZipException(CZipException::ErrorToCause(error), fileName);
}

void CheckZlibResult(int result, LPCSTR fileName) {
    // Z_NEED_DICT passes and is left to the caller. Z_STREAM_END is not let through, so it throws
    // CauseStreamEnd; a caller for which it is a normal end must test for it before calling.
    if (result != Z_OK && result != Z_NEED_DICT)
        AfxThrowZipException(result, fileName);
}
