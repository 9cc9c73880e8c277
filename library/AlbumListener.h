#pragma once
// IAlbumListener: a window that holds albums or entries of the object manager. The manager tells every
// registered listener of each change of an album's entries (added, removed, re-sorted, renamed) and of
// its title once the change is made, of each new album of a kind, and of an album about to be deleted or
// unloaded before anything of it is freed. A listener that shows the album refills or clears what it holds
// then; no window keeps an album or entry pointer across a call that can free it. Windows register while they
// live.

class CDSAlbum;

class IAlbumListener {
public:
    virtual ~IAlbumListener() = default;
    // The album's entries or title changed. A removed entry has left the album's list already and is
    // deleted after the listeners return.
    virtual void OnAlbumChanged(CDSAlbum* album) = 0;
    // The album is about to be deleted (it has left its kind's list already), or only its entries are
    // about to be unloaded. Album and entries still exist during the call.
    virtual void OnAlbumGoing(CDSAlbum* album, bool deleted) = 0;
    // A new user album stands at the end of its kind's list, made or copied. A window that lists the
    // kind's albums adds it; one that lists none ignores it.
    virtual void OnAlbumCreated(CDSAlbum* /*album*/) {}
};

// Registers with the object manager there is, or does nothing without one.
void ListenToAlbums(IAlbumListener* listener);
void StopListeningToAlbums(IAlbumListener* listener);
