// The category panel as a listener of the object manager: the tiles of an album that changes are made
// anew, an album that goes takes its tiles with it, and the album combo follows titles, new albums and
// deletions.

#include "albums/CategWnd.h"
#include "albums/CategoryTile.h"
#include "albums/ThumbnailTile.h"
#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "skin/MainComboBox.h"

#include <algorithm>

void CCategWnd::OnAlbumChanged(CDSAlbum* album) {
    RenameAlbumEntry(album);
    if (album == m_tilesAlbum && m_tilesCode == GetCategoryCode())
        RefillTiles(m_tilesCode);
}

void CCategWnd::OnAlbumGoing(CDSAlbum* album, bool deleted) {
    if (album == m_tilesAlbum) {
        const int code = m_tilesCode;
        // The photo album that is deleted takes the picture it put on the page and the current album.
        if (code == kPhotos && deleted) {
            ClearPhotoAlbum();
        } else {
            ClearTiles(code);
            if (code == GetCategoryCode())
                SetCounter(0, 0);
        }
        UpdateInfoButtons();
    }
    if (!deleted)
        return;
    for (CDSAlbum*& remembered : m_rememberedAlbums) {
        if (remembered == album)
            remembered = nullptr;
    }
    RemoveAlbumEntry(album);
}

// Appended as the kind's list has it; the entry chosen stays chosen.
void CCategWnd::OnAlbumCreated(CDSAlbum* album) {
    const int code = GetCategoryCode();
    CDSObjMgr* manager = GetDSObjMgr();
    const CResType* kind = manager ? manager->GetResTypeOfAlbum(album) : nullptr;
    if (!ListsAlbums(code) || !kind || kind->GetTypeId() != KindOfCode(code) || FindAlbumEntry(album) >= 0)
        return;
    const int index = m_albumCombo->AddString(album->GetTitle());
    m_albumCombo->SetItemData(index, reinterpret_cast<DWORD_PTR>(album));
}

int CCategWnd::GetPhotoAlbumIndex() const {
    return GetCategoryCode() == kPhotos ? FindAlbumEntry(m_rememberedAlbums[kPhotos - 1]) : -1;
}

void CCategWnd::RefillTiles(int code) {
    const std::vector<CCategoryTile*>& tiles = GetTiles(code);
    const int first = std::max(GetFirstShownIndex(code), 0);
    CCategoryTile* selectedTile = FirstSelectedTile(code);
    // Still alive: a removed entry is deleted only after the listeners are told.
    const CDSObj* selected = selectedTile ? static_cast<CThumbnailTile*>(selectedTile)->GetEntry() : nullptr;
    if (code == kPhotos)
        BuildPhotoTiles(FALSE);
    else
        BuildEntryTiles(code, m_tilesAlbum, FALSE);
    const int count = static_cast<int>(tiles.size());
    LayOutPage(code, count == 0 ? 0 : std::min(first, (count - 1) / kSlots * kSlots));
    int position = 0;
    for (int i = 0; i < count && selected; ++i) {
        if (static_cast<CThumbnailTile*>(tiles[static_cast<size_t>(i)])->GetEntry() == selected) {
            tiles[static_cast<size_t>(i)]->SetSelected(TRUE);
            position = i + 1;
        }
    }
    if (code == kPhotos)
        m_currentPhoto = std::max(position - 1, 0);
    UpdateInfoButtons();
    if (code != kCliparts)
        SetCounter(position, count);
}

int CCategWnd::FindAlbumEntry(const CDSAlbum* album) const {
    // The template groups carry no data.
    if (!album || !ListsAlbums(GetCategoryCode()))
        return -1;
    for (int index = 0; index < m_albumCombo->GetCount(); ++index) {
        if (m_albumCombo->GetItemData(index) == reinterpret_cast<DWORD_PTR>(album))
            return index;
    }
    return -1;
}

void CCategWnd::RenameAlbumEntry(CDSAlbum* album) {
    const int index = FindAlbumEntry(album);
    if (index < 0)
        return;
    CString shown;
    m_albumCombo->GetLBText(index, shown);
    if (shown == album->GetTitle())
        return;
    const int selection = m_albumCombo->GetCurSel();
    m_albumCombo->DeleteString(static_cast<UINT>(index));
    m_albumCombo->InsertString(index, album->GetTitle());
    m_albumCombo->SetItemData(index, reinterpret_cast<DWORD_PTR>(album));
    m_albumCombo->SetCurSel(selection);
    if (index == selection && GetCategoryCode() == kPhotos)
        m_photoAlbumTitle = album->GetTitle();
}

// A deleted album that was chosen leaves the combo without a choice, as after the album dialog's delete.
void CCategWnd::RemoveAlbumEntry(CDSAlbum* album) {
    const int index = FindAlbumEntry(album);
    if (index < 0)
        return;
    const int selection = m_albumCombo->GetCurSel();
    m_albumCombo->DeleteString(static_cast<UINT>(index));
    m_albumCombo->SetCurSel(index == selection ? -1 : (index < selection ? selection - 1 : selection));
    RedrawCombos();
}
