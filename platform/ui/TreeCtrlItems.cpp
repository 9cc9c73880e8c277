// The items of a tree view: insertion among siblings, removal, walking and the rows that show.

#include "platform/ui/TreeCtrlState.h"

#include <QString>
#include <algorithm>

TreeState& TreeStateOf(HWND tree) {
    // The tree state is made on first use and then owned by the window record.
    if (!tree->classData)
        tree->classData = std::make_unique<TreeState>();
    return static_cast<TreeState&>(*tree->classData);
}

// TVI_ROOT maps to the root record. Any other handle must be in the set of live items, or null
// comes back.
TreeItemRecord* Resolve(TreeState& state, HTREEITEM item) {
    if (item == TVI_ROOT)
        return &state.root;
    return IsTreeItem(state, item) ? item : nullptr;
}

// The set holds every live item but never the root record.
bool IsTreeItem(const TreeState& state, HTREEITEM item) {
    return item && state.items.count(item) != 0;
}

namespace {

using Siblings = std::vector<std::unique_ptr<TreeItemRecord>>;

Siblings::iterator FindSibling(Siblings& siblings, HTREEITEM item) {
    return std::find_if(siblings.begin(), siblings.end(),
                        [item](const std::unique_ptr<TreeItemRecord>& each) { return each.get() == item; });
}

bool LabelBefore(const CString& first, const CString& second) {
    return QString::fromUtf8(first.GetString())
               .compare(QString::fromUtf8(second.GetString()), Qt::CaseInsensitive) < 0;
}

// Where a new item goes among the siblings; end() when after names no sibling.
Siblings::iterator InsertionPlace(Siblings& siblings, HTREEITEM after, const CString& text, bool* found) {
    *found = true;
    // A null after is treated like TVI_LAST.
    if (after == TVI_FIRST)
        return siblings.begin();
    if (after == TVI_LAST || !after)
        return siblings.end();
    // The new item goes before the first sibling whose label sorts after it, so it lands after any
    // equal labels.
    if (after == TVI_SORT)
        return std::find_if(
            siblings.begin(), siblings.end(),
            [&](const std::unique_ptr<TreeItemRecord>& each) { return LabelBefore(text, each->text); });
    // An after that is not a sibling leaves found false.
    const auto place = FindSibling(siblings, after);
    *found = place != siblings.end();
    return *found ? place + 1 : place;
}

// Post-order: each item comes after all of its descendants.
void CollectChildrenFirst(HTREEITEM item, std::vector<HTREEITEM>* items) {
    for (const auto& kid : item->kids)
        CollectChildrenFirst(kid.get(), items);
    items->push_back(item);
}

// Only removes handles from the set. The owning pointers free the records.
void Forget(TreeState& state, const TreeItemRecord& item) {
    state.items.erase(&item);
    for (const auto& kid : item.kids)
        Forget(state, *kid);
}

void CollectVisible(const TreeItemRecord& parent, std::vector<HTREEITEM>* rows) {
    for (const auto& kid : parent.kids) {
        rows->push_back(kid.get());
        // Kids of collapsed items have no rows, even when they are expanded themselves.
        if (kid->state & TVIS_EXPANDED)
            CollectVisible(*kid, rows);
    }
}

} // namespace

// Fails when the parent is not live, or when hInsertAfter names no sibling.
HTREEITEM InsertTreeItem(TreeState& state, const TVINSERTSTRUCT& insert) {
    TreeItemRecord* parent = Resolve(state, insert.hParent ? insert.hParent : TVI_ROOT);
    if (!parent)
        return nullptr;
    const TVITEM& info = insert.item;
    auto item = std::make_unique<TreeItemRecord>();
    if ((info.mask & TVIF_TEXT) && info.pszText)
        item->text = info.pszText;
    if (info.mask & TVIF_IMAGE)
        item->image = info.iImage;
    if (info.mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = info.iSelectedImage;
    if (info.mask & TVIF_CHILDREN)
        item->children = info.cChildren;
    if (info.mask & TVIF_PARAM)
        item->data = info.lParam;
    // Selection and drop highlight belong to the tree's own bookkeeping.
    if (info.mask & TVIF_STATE)
        item->state = info.state & info.stateMask & ~(TVIS_SELECTED | TVIS_FOCUSED | TVIS_DROPHILITED);
    bool found = false;
    const auto place = InsertionPlace(parent->kids, insert.hInsertAfter, item->text, &found);
    if (!found)
        return nullptr;
    item->parent = parent;
    HTREEITEM handle = item.get();
    parent->kids.insert(place, std::move(item));
    state.items.insert(handle);
    return handle;
}

std::vector<HTREEITEM> SubtreeChildrenFirst(HTREEITEM item) {
    std::vector<HTREEITEM> items;
    CollectChildrenFirst(item, &items);
    return items;
}

void RemoveTreeItem(TreeState& state, HTREEITEM item) {
    Siblings& siblings = item->parent->kids;
    const auto place = FindSibling(siblings, item);
    // The handles are forgotten before the erase, because the erase frees the subtree.
    Forget(state, *item);
    siblings.erase(place);
}

// The item must have a parent. The root record has none.
HTREEITEM NextSibling(HTREEITEM item) {
    Siblings& siblings = item->parent->kids;
    const auto place = FindSibling(siblings, item) + 1;
    return place == siblings.end() ? nullptr : place->get();
}

HTREEITEM PreviousSibling(HTREEITEM item) {
    Siblings& siblings = item->parent->kids;
    const auto place = FindSibling(siblings, item);
    return place == siblings.begin() ? nullptr : (place - 1)->get();
}

HTREEITEM FirstChild(HTREEITEM item) {
    return item->kids.empty() ? nullptr : item->kids.front().get();
}

HTREEITEM ParentOf(HTREEITEM item) {
    // A top-level item's parent is the root record, which has no parent, so it reports null.
    return item->parent && item->parent->parent ? item->parent : nullptr;
}

bool HasChildren(HTREEITEM item) {
    // The children field lets an item with no kids yet still count as having children.
    return !item->kids.empty() || item->children != 0;
}

bool IsDescendantOf(HTREEITEM item, HTREEITEM ancestor) {
    // Looks only above item, so an item is not its own descendant. A null item gives false.
    for (HTREEITEM above = item ? item->parent : nullptr; above; above = above->parent) {
        if (above == ancestor)
            return true;
    }
    return false;
}

int DepthOf(HTREEITEM item) {
    int depth = 0;
    // Top-level items have depth 0.
    for (HTREEITEM above = ParentOf(item); above; above = ParentOf(above))
        ++depth;
    return depth;
}

std::vector<HTREEITEM> VisibleRows(TreeState& state) {
    std::vector<HTREEITEM> rows;
    CollectVisible(state.root, &rows);
    return rows;
}

int RowOf(const std::vector<HTREEITEM>& rows, HTREEITEM item) {
    const auto place = std::find(rows.begin(), rows.end(), item);
    return place == rows.end() ? -1 : static_cast<int>(place - rows.begin());
}
