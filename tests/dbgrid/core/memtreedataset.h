#pragma once
// An in-memory tree for the grid's tree-mode tests: nodes kept in tree order
// with their depth (1 for a root), shown as the dataset's rows while every
// parent above them is expanded, or all of them with the tree view off. It
// offers IMemTableLt; rows are edited in place (no inserts or deletes).
#include <string>
#include <vector>

#include "dbcontrols/ltinterfaces.h"
#include "platform/data/dataset.h"

class TMemTreeDataSet : public TDataSet, public IMemTableLt {
public:
    explicit TMemTreeDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    ~TMemTreeDataSet() override;

    // Appends a node of depth Level after the last one (Level at most one
    // below the last node's); Values by field definition.
    void AddNode(int Level, std::vector<Variant> Values, bool Expanded = true);
    // Shows the nodes as a tree or as a flat list; the links re-lay out.
    void SetTreeViewMode(bool Value);
    // Rows entered by InstantReadEnter and not yet left.
    int OpenInstantReads() const { return static_cast<int>(FReadStack.size()); }
    // Every node, in tree order: its first value and depth ("A:1 B:2").
    std::string TreeText() const;

    // IMemTableLt.
    bool GetTreeViewModeActive() override { return FTreeMode; }
    int InstantReadRowCount() override { return RowCount(); }
    int GetInstantReadCurRow() override { return CurrentRow(); }
    void InstantReadEnter(int RowNum) override;
    void InstantReadLeave() override;
    int GetRowNodeLevel(int RowNum) override;
    bool GetRowNodeHasChildren(int RowNum) override;
    bool GetRowNodeExpanded(int RowNum) override;
    bool GetRowNodeIsLast(int RowNum) override;
    int GetRowNodeParentRow(int RowNum) override;
    void SetRowNodeExpanded(int RowNum, bool Expanded) override;
    bool MoveRecords(const std::vector<std::string>& Bookmarks, int ToRowNum, int TreeLevel,
                     bool CheckOnly) override;

protected:
    void InternalOpen() override { RebuildRows(); }
    void InternalClose() override { FRows.clear(); }
    int InternalRowCount() const override { return static_cast<int>(FRows.size()); }
    Variant InternalValue(int Row, int Column) const override;
    std::string InternalBookmark(int Row) const override;
    int InternalFindBookmark(const std::string& Bookmark) const override;
    bool InternalCanModify() const override { return true; }
    int InternalPost(const std::vector<Variant>& Values, bool Inserting, int Row) override;

private:
    struct TNode {
        int Id = 0;
        int Level = 1;
        bool Expanded = true;
        std::vector<Variant> Values;
    };
    void RebuildRows();
    // The node shown on a row (-1 for none: the row being inserted).
    int NodeOfRow(int RowNum) const;
    // The shown row of a node, -1 when it is hidden.
    int RowOfNode(int Node) const;
    // The index after the node's subtree.
    int SubtreeEnd(int Node) const;
    int ParentNode(int Node) const;

    std::vector<TNode> FNodes;
    std::vector<int> FRows;   // node index of each shown row
    std::vector<int> FReadStack;
    bool FTreeMode = true;
    int FNextId = 1;
};
