#pragma once
// A record made the one the fields read while one cell is painted: a
// buffered record made the data link's active record, or in tree mode a row
// of the tree entered through the dataset's tree interface. The record that
// was active comes back when this goes, also when a handler raises.
#include "dbcontrols/ltinterfaces.h"
#include "platform/data/datasource.h"

class TPaintedRecordWhile {
public:
    // Record is a row of the link's window, or of the tree when Tree is
    // given. Saved receives the record that was active (the tree's current
    // row in tree mode), and -1 again at the end.
    TPaintedRecordWhile(TDataLink& Link, IMemTableLt* Tree, int Record, int& Saved)
        : FLink(Link), FTree(Tree), FSaved(Saved), FPrevious(Tree ? Tree->GetInstantReadCurRow() : Link.ActiveRecord())
    {
        FSaved = FPrevious;
        if (FTree)
            FTree->InstantReadEnter(Record);
        else
            FLink.SetActiveRecord(Record);
    }
    ~TPaintedRecordWhile()
    {
        if (FTree)
            FTree->InstantReadLeave();
        else
            FLink.SetActiveRecord(FPrevious);
        FSaved = -1;
    }
    TPaintedRecordWhile(const TPaintedRecordWhile&) = delete;
    TPaintedRecordWhile& operator=(const TPaintedRecordWhile&) = delete;

private:
    TDataLink& FLink;
    IMemTableLt* FTree;
    int& FSaved;
    int FPrevious;
};
