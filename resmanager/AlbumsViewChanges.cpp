// The album tree as a listener of the object manager: the nodes follow the albums that other windows
// create, rename and delete, so that no node keeps an album that is gone.

#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "resmanager/AlbumsView.h"

HTREEITEM CAlbumsView::FindKindNode(const CResType* kind) const {
    const CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM node = tree.GetRootItem(); node; node = tree.GetNextSiblingItem(node)) {
        if (KindOf(node) == kind)
            return node;
    }
    return nullptr;
}

HTREEITEM CAlbumsView::FindAlbumNode(const CDSAlbum* album) const {
    CDSObjMgr* manager = GetDSObjMgr();
    const HTREEITEM kindNode = manager ? FindKindNode(manager->GetResTypeOfAlbum(album)) : nullptr;
    return kindNode ? FindChild(kindNode, album) : nullptr;
}

void CAlbumsView::OnAlbumCreated(CDSAlbum* album) {
    CDSObjMgr* manager = GetDSObjMgr();
    const HTREEITEM kindNode = manager ? FindKindNode(manager->GetResTypeOfAlbum(album)) : nullptr;
    if (kindNode && !FindChild(kindNode, album))
        InsertAlbumNode(kindNode, album);
}

void CAlbumsView::OnAlbumChanged(CDSAlbum* album) {
    const HTREEITEM node = FindAlbumNode(album);
    if (node && GetTreeCtrl().GetItemText(node) != album->GetTitle())
        GetTreeCtrl().SetItemText(node, album->GetTitle());
}

// The kind's node is chosen first when the album's was: the object view then lists the kind, whose list
// no longer holds the album.
void CAlbumsView::OnAlbumGoing(CDSAlbum* album, bool deleted) {
    const HTREEITEM node = deleted ? FindAlbumNode(album) : nullptr;
    if (!node)
        return;
    CTreeCtrl& tree = GetTreeCtrl();
    if (tree.GetSelectedItem() == node)
        tree.SelectItem(tree.GetParentItem(node));
    tree.DeleteItem(node);
}
