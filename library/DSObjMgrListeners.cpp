// The object manager's listeners: the windows that show albums and entries, told of every change and of
// every album that goes, so that none keeps a pointer into something freed.
#include "library/AlbumListener.h"
#include "library/DSObjMgr.h"

#include <algorithm>

void CDSObjMgr::AddAlbumListener(IAlbumListener* listener) {
    if (listener != nullptr &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CDSObjMgr::RemoveAlbumListener(IAlbumListener* listener) {
    std::erase(m_listeners, listener);
}

// A listener may register or leave while it is told: each is told only while it is still registered.
template <typename Tell>
void CDSObjMgr::TellListeners(Tell tell) {
    const std::vector<IAlbumListener*> listeners = m_listeners;
    for (IAlbumListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            tell(*listener);
    }
}

void CDSObjMgr::AnnounceAlbumChanged(CDSAlbum* album) {
    TellListeners([album](IAlbumListener& listener) { listener.OnAlbumChanged(album); });
}

void CDSObjMgr::AnnounceAlbumCreated(CDSAlbum* album) {
    TellListeners([album](IAlbumListener& listener) { listener.OnAlbumCreated(album); });
}

void CDSObjMgr::AnnounceAlbumGoing(CDSAlbum* album, bool deleted) {
    TellListeners([album, deleted](IAlbumListener& listener) { listener.OnAlbumGoing(album, deleted); });
}

void ListenToAlbums(IAlbumListener* listener) {
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->AddAlbumListener(listener);
}

void StopListeningToAlbums(IAlbumListener* listener) {
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->RemoveAlbumListener(listener);
}
