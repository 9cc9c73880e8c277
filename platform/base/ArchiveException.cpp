/*
 * Supplies the German message texts for archive exceptions and the function that throws them.
 * GetErrorMessage picks a row of the cause table by the stored cause and passes it, with the cause
 * and file name, to CopyCauseMessage. Each row holds a text with a file-name placeholder and one
 * without.
 */
#include "platform/base/ArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Indexed by cause.
constexpr CauseText kArchiveCauseTexts[] = {
    {"Bei „%s“ ist kein Fehler aufgetreten.", "Es ist kein Fehler aufgetreten."},
    {"Beim Lesen oder Schreiben von „%s“ ist ein Fehler aufgetreten.",
     "Beim Lesen oder Schreiben der Daten ist ein Fehler aufgetreten."},
    {"„%s“ wurde zum Lesen geöffnet und kann nicht beschrieben werden.",
     "Die Daten wurden zum Lesen geöffnet und können nicht geschrieben werden."},
    {"Die Datei „%s“ endet unerwartet.", "Die Daten enden unerwartet."},
    {"„%s“ wurde zum Schreiben geöffnet und kann nicht gelesen werden.",
     "Die Daten wurden zum Schreiben geöffnet und können nicht gelesen werden."},
    {"Die Datei „%s“ ist beschädigt.", "Die Daten sind beschädigt."},
    {"Die Datei „%s“ enthält ein unerwartetes Objekt.", "Die Daten enthalten ein unerwartetes Objekt."},
    {"Die Datei „%s“ stammt aus einer anderen Programmversion.",
     "Die Daten stammen aus einer anderen Programmversion."},
};

} // namespace

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    // A cause outside the range none to badSchema uses the generic row instead of indexing the
    // table with it.
    const CauseText& text = kArchiveCauseTexts[m_cause >= none && m_cause <= badSchema ? m_cause : generic];
    return CopyCauseMessage(text, m_cause, m_strFileName, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
    // Thrown as a pointer made with new, so the catch site receives a CArchiveException* and must
    // dispose of it.
    throw new CArchiveException(cause, lpszArchiveName);
}
