#pragma once
// A file of fixed-size records, read or written one whole record at a time
// from its start. Every failure raises EInOutError (inouterror.h): the
// system's error number and text when the file cannot be opened, created,
// read or written, ioReadBeyondEndOfFile when it ends before the record does.
#include <cstddef>
#include <string>

#include "platform/rtl/inouterror.h"

enum class TRecordFileMode {
    rfRead,    // an existing file, read from its start
    rfCreate,  // a new or emptied file, written from its start
    // A new file written beside the named one (in the same folder) that
    // takes its place at Commit; until then, and when anything fails, the
    // named file stays as it was and the new one is removed.
    rfReplace,
};

class TRecordFile {
public:
    TRecordFile(const std::string& FileName, std::size_t RecordSize, TRecordFileMode Mode);
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;
    ~TRecordFile();

    // Reads the next record into Record (RecordSize bytes).
    void Read(void* Record);
    // Appends Record (RecordSize bytes).
    void Write(const void* Record);
    // rfReplace: puts what was written in the named file's place, all of it
    // on the disk first. Raises, leaving the named file as it was, when that
    // fails. Nothing to do in the other modes.
    void Commit();

private:
    // Closes the handle, and removes the new file of an rfReplace not
    // committed.
    void Discard();

    int FHandle = -1;
    const std::size_t FRecordSize;
    std::string FFileName;   // rfReplace: the file to replace
    std::string FNewName;    // rfReplace: the file written until Commit
};
