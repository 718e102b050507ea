/*
 * An in-memory tree dataset for grid tests. FNodes keeps nodes in depth-first order, each with a
 * level, so a node's subtree is the run of deeper nodes right after it. FRows lists the node
 * indexes that have rows. RebuildRows recomputes it whenever nodes change or tree mode or
 * expansion changes; with tree mode on it leaves out the contents of collapsed nodes. The
 * row-level callbacks read through FRows. The node queries also allow for the extra row of a
 * pending insert. Node Ids serve as bookmarks, so a node keeps its bookmark across expanding and
 * moving.
 */
#include "tests/dbgrid/core/memtreedataset.h"

#include <algorithm>

// Closes before the members go, so closing still sees the nodes.
TMemTreeDataSet::~TMemTreeDataSet()
{
    Close();
}

// A node may be at most one level deeper than the last one, and the first must be level 1; this
// keeps the depth-first order valid. After a level-2 node, levels 1 to 3 are allowed. Ids only
// grow, so bookmarks are never reused.
void TMemTreeDataSet::AddNode(int Level, std::vector<Variant> Values, bool Expanded)
{
    const int deepest = FNodes.empty() ? 1 : FNodes.back().Level + 1;
    if (Level < 1 || Level > deepest)
        DatabaseError("A node cannot start at that depth", this);
    FNodes.push_back({FNextId++, Level, Expanded, std::move(Values)});
    if (Active())
        Resync();
}

// The current node keeps the cursor across the rebuild. If it becomes hidden, RowOfNode puts the
// cursor on its nearest visible ancestor.
void TMemTreeDataSet::SetTreeViewMode(bool Value)
{
    if (FTreeMode == Value)
        return;
    FTreeMode = Value;
    if (!Active())
        return;
    const int node = NodeOfRow(CurrentRow());
    RebuildRows();
    SetCurrentRow(RowOfNode(node));
    DataEvent(deLayoutChange, 0);
}

// Lists every node, hidden or not, as "first value:level", separated by spaces: "a:1 b:2". A node
// with no values gives ":level".
std::string TMemTreeDataSet::TreeText() const
{
    std::string text;
    for (const TNode& node : FNodes)
        text += (text.empty() ? "" : " ") + (node.Values.empty() ? std::string() : node.Values[0].AsString()) + ":" +
                std::to_string(node.Level);
    return text;
}

// With tree mode off, every node gets a row. With it on, levels 1 (collapsed), 2, 3, 1 give rows
// for nodes 0 and 3 only.
void TMemTreeDataSet::RebuildRows()
{
    FRows.clear();
    int hiddenBelow = 0;   // nodes deeper than this are inside a collapsed node
    for (int i = 0; i < static_cast<int>(FNodes.size()); ++i) {
        const TNode& node = FNodes[static_cast<std::size_t>(i)];
        // The first node no deeper than the collapsed one ends the hiding. It may be collapsed
        // itself, and then the hiding starts again from it.
        if (hiddenBelow > 0 && node.Level > hiddenBelow)
            continue;
        hiddenBelow = 0;
        FRows.push_back(i);
        if (FTreeMode && !node.Expanded)
            hiddenBelow = node.Level;
    }
}

// While inserting, the new row at CurrentRow has no node and gives -1, and rows after it are one
// past their FRows index: with the insert at row 2, row 3 reads FRows[2]. Rows out of range also
// give -1.
int TMemTreeDataSet::NodeOfRow(int RowNum) const
{
    int stored = RowNum;
    if (State() == dsInsert) {
        if (RowNum == CurrentRow())
            return -1;
        if (RowNum > CurrentRow())
            --stored;
    }
    return stored >= 0 && stored < static_cast<int>(FRows.size()) ? FRows[static_cast<std::size_t>(stored)] : -1;
}

// Walks up through the parents until one has a row; gives 0 if none does, including for a negative
// Node.
int TMemTreeDataSet::RowOfNode(int Node) const
{
    for (int node = Node; node >= 0; node = ParentNode(node)) {
        const auto it = std::find(FRows.begin(), FRows.end(), node);
        if (it != FRows.end())
            return static_cast<int>(it - FRows.begin());
    }
    return 0;
}

// Returns one past the last descendant. A leaf gives Node + 1.
int TMemTreeDataSet::SubtreeEnd(int Node) const
{
    int end = Node + 1;
    while (end < static_cast<int>(FNodes.size()) &&
           FNodes[static_cast<std::size_t>(end)].Level > FNodes[static_cast<std::size_t>(Node)].Level)
        ++end;
    return end;
}

// The parent is the nearest earlier node with a smaller level; level-1 nodes give -1.
int TMemTreeDataSet::ParentNode(int Node) const
{
    const int level = FNodes[static_cast<std::size_t>(Node)].Level;
    for (int i = Node - 1; i >= 0; --i)
        if (FNodes[static_cast<std::size_t>(i)].Level < level)
            return i;
    return -1;
}

// Row is an index into FRows with no insert offset; a column past the node's values reads as null.
Variant TMemTreeDataSet::InternalValue(int Row, int Column) const
{
    const std::vector<Variant>& values = FNodes[static_cast<std::size_t>(FRows[static_cast<std::size_t>(Row)])].Values;
    return Column >= 0 && Column < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(Column)]
                                                                   : Variant::Null();
}

std::string TMemTreeDataSet::InternalBookmark(int Row) const
{
    return std::to_string(FNodes[static_cast<std::size_t>(FRows[static_cast<std::size_t>(Row)])].Id);
}

// Only rows are searched, so a node hidden inside a collapsed parent is not found and gives -1.
int TMemTreeDataSet::InternalFindBookmark(const std::string& Bookmark) const
{
    for (int row = 0; row < static_cast<int>(FRows.size()); ++row)
        if (InternalBookmark(row) == Bookmark)
            return row;
    return -1;
}

// Posting overwrites the node's values in place; inserting raises an error.
int TMemTreeDataSet::InternalPost(const std::vector<Variant>& Values, bool Inserting, int Row)
{
    if (Inserting)
        DatabaseError("The tree takes no new nodes here", this);
    FNodes[static_cast<std::size_t>(FRows[static_cast<std::size_t>(Row)])].Values = Values;
    return Row;
}

// A stack, so nested enter and leave pairs each restore the row that was active before them. A
// leave without an enter does nothing.
void TMemTreeDataSet::InstantReadEnter(int RowNum)
{
    FReadStack.push_back(ActiveRow());
    SetActiveRow(RowNum);
}

void TMemTreeDataSet::InstantReadLeave()
{
    if (FReadStack.empty())
        return;
    SetActiveRow(FReadStack.back());
    FReadStack.pop_back();
}

// The inserted row, which has no node, reports level 1.
int TMemTreeDataSet::GetRowNodeLevel(int RowNum)
{
    const int node = NodeOfRow(RowNum);
    return node < 0 ? 1 : FNodes[static_cast<std::size_t>(node)].Level;
}

// A node has children when its subtree holds more than itself.
bool TMemTreeDataSet::GetRowNodeHasChildren(int RowNum)
{
    const int node = NodeOfRow(RowNum);
    return node >= 0 && SubtreeEnd(node) > node + 1;
}

bool TMemTreeDataSet::GetRowNodeExpanded(int RowNum)
{
    const int node = NodeOfRow(RowNum);
    return node >= 0 && FNodes[static_cast<std::size_t>(node)].Expanded;
}

// Last among its siblings when the node after its subtree is shallower or there is none.
bool TMemTreeDataSet::GetRowNodeIsLast(int RowNum)
{
    const int node = NodeOfRow(RowNum);
    if (node < 0)
        return true;
    const int end = SubtreeEnd(node);
    return end >= static_cast<int>(FNodes.size()) ||
           FNodes[static_cast<std::size_t>(end)].Level < FNodes[static_cast<std::size_t>(node)].Level;
}

// Gives the row of the parent, or of the parent's visible ancestor; -1 for a root or for the
// inserted row.
int TMemTreeDataSet::GetRowNodeParentRow(int RowNum)
{
    const int node = NodeOfRow(RowNum);
    const int parent = node < 0 ? -1 : ParentNode(node);
    return parent < 0 ? -1 : RowOfNode(parent);
}

void TMemTreeDataSet::SetRowNodeExpanded(int RowNum, bool Expanded)
{
    // Posts nothing itself: the grid posts before it asks.
    const int node = NodeOfRow(RowNum);
    if (node < 0 || FNodes[static_cast<std::size_t>(node)].Expanded == Expanded)
        return;
    // Remembered before the rebuild. If collapsing hides it, the cursor goes to the collapsed
    // node.
    const int current = NodeOfRow(CurrentRow());
    FNodes[static_cast<std::size_t>(node)].Expanded = Expanded;
    RebuildRows();
    SetCurrentRow(current < 0 ? 0 : RowOfNode(current));
    DataEvent(deDataSetChange, 0);
}

// With CheckOnly, only says whether the move would be allowed. ToRowNum may equal the row count,
// which means after the last row. Bookmarks that are not found are ignored.
bool TMemTreeDataSet::MoveRecords(const std::vector<std::string>& Bookmarks, int ToRowNum, int TreeLevel,
                                  bool CheckOnly)
{
    if (!Active() || ToRowNum < 0 || ToRowNum > InternalRowCount() || Bookmarks.empty())
        return false;
    // The subtrees moved, each whole, in tree order.
    std::vector<int> roots;
    for (const std::string& bookmark : Bookmarks) {
        const int row = InternalFindBookmark(bookmark);
        if (row >= 0)
            roots.push_back(FRows[static_cast<std::size_t>(row)]);
    }
    // Node indexes follow tree order, so sorting puts the blocks in it.
    std::sort(roots.begin(), roots.end());
    std::vector<bool> moved(FNodes.size(), false);
    std::vector<int> blockRoots;
    for (const int root : roots) {
        // A root inside an already chosen subtree moves with that subtree and is not a block of
        // its own.
        if (moved[static_cast<std::size_t>(root)])
            continue;
        blockRoots.push_back(root);
        for (int i = root; i < SubtreeEnd(root); ++i)
            moved[static_cast<std::size_t>(i)] = true;
    }
    if (blockRoots.empty())
        return false;
    // The node index the blocks go in front of; past the last row it is the node count.
    const int before = ToRowNum < InternalRowCount() ? FRows[static_cast<std::size_t>(ToRowNum)]
                                                     : static_cast<int>(FNodes.size());
    // A target inside a block being moved is refused.
    if (before < static_cast<int>(FNodes.size()) && moved[static_cast<std::size_t>(before)])
        return false;
    // The new place must keep a tree: not deeper than one below the node
    // before it, and not so shallow that the node after it becomes a child.
    int previousLevel = 0;
    for (int i = before - 1; i >= 0; --i)
        if (!moved[static_cast<std::size_t>(i)]) {
            previousLevel = FNodes[static_cast<std::size_t>(i)].Level;
            break;
        }
    const int nextLevel = before < static_cast<int>(FNodes.size()) ? FNodes[static_cast<std::size_t>(before)].Level : 1;
    // Only nodes that stay count as neighbours. With the previous node at level 2 and the next at
    // level 2, TreeLevel may be 2 or 3. Level 1 would make the next node a child of the moved
    // block.
    if (TreeLevel < std::max(1, nextLevel) || TreeLevel > previousLevel + 1)
        return false;
    if (CheckOnly)
        return true;
    // Called before the move changes anything, after the CheckOnly return.
    CheckBrowseMode();
    // Kept by Id, because node indexes change with the move.
    const int currentId = CurrentRow() >= 0 ? FNodes[static_cast<std::size_t>(NodeOfRow(CurrentRow()))].Id : -1;
    std::vector<TNode> block;
    for (const int root : blockRoots) {
        // One shift for the whole subtree keeps its inner depths: a level-3 root moved to level 1
        // shifts by -2, and its level-4 child becomes level 2.
        const int shift = TreeLevel - FNodes[static_cast<std::size_t>(root)].Level;
        for (int i = root; i < SubtreeEnd(root); ++i) {
            TNode node = FNodes[static_cast<std::size_t>(i)];
            node.Level += shift;
            block.push_back(node);
        }
    }
    std::vector<TNode> nodes;
    // Runs up to the node count inclusive, so a block aimed past the end is appended.
    for (int i = 0; i <= static_cast<int>(FNodes.size()); ++i) {
        if (i == before)
            nodes.insert(nodes.end(), block.begin(), block.end());
        if (i < static_cast<int>(FNodes.size()) && !moved[static_cast<std::size_t>(i)])
            nodes.push_back(FNodes[static_cast<std::size_t>(i)]);
    }
    FNodes = std::move(nodes);
    RebuildRows();
    int current = 0;
    // Finds the current node again by Id; if it is now hidden, the cursor goes to its visible
    // ancestor, otherwise row 0.
    for (int i = 0; i < static_cast<int>(FNodes.size()); ++i)
        if (FNodes[static_cast<std::size_t>(i)].Id == currentId)
            current = RowOfNode(i);
    SetCurrentRow(current);
    DataEvent(deDataSetChange, 0);
    return true;
}
