/*
 * Archives an object through a writer or reader built on a stream. Saving writes the class's
 * signature bytes and then the class's own archive, and loading checks those bytes before reading.
 * Files and strings are only streams wrapped around the same two calls. Clone and Assign copy by a
 * round trip through a string: Clone makes a fresh object of the same class, and Assign saves the
 * source and loads the result into the target.
 */
#include "scene3d/persistence/persistentobject.h"

#include <typeinfo>

#include "platform/rtl/classbuilder.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "scene3d/persistence/archiveclasses.h"
#include "scene3d/persistence/archiveexceptions.h"
#include "scene3d/persistence/binaryreader.h"
#include "scene3d/persistence/binarywriter.h"
#include "scene3d/persistence/fileaccess.h"

LT_IMPLEMENT_CLASS(TPersistentObject, TPersistent) {}

TVirtualWriterClass TPersistentObject::WriterClass() const
{
    return &CreateArchiveWriter<TBinaryWriter>;
}

TVirtualReaderClass TPersistentObject::ReaderClass() const
{
    return &CreateArchiveReader<TBinaryReader>;
}

std::unique_ptr<TPersistentObject> TPersistentObject::NewOfThisClass() const
{
    const TArchiveClass* archiveClass = FindArchiveClass(ClassName());
    // With no archive class registered under the name, the result is null, which Clone reports as
    // EClassNotFound.
    return archiveClass ? archiveClass->Create() : nullptr;
}

std::unique_ptr<TPersistentObject> TPersistentObject::Clone() const
{
    std::unique_ptr<TPersistentObject> copy = NewOfThisClass();
    // An object of another dynamic type is rejected as well, because Assign would not copy the
    // archive into it but would pass it to TPersistent::Assign.
    if (!copy || typeid(*copy) != typeid(*this))
        throw EClassNotFound("Class " + ClassName() + " not found");
    copy->Assign(this);
    return copy;
}

// The base writes and reads nothing, so a bare object archives as its signature alone.
void TPersistentObject::WriteToArchive(TVirtualWriter&) const {}

void TPersistentObject::ReadFromArchive(TVirtualReader&) {}

void TPersistentObject::SaveToStream(TStream& Stream, TVirtualWriterClass WriterKind) const
{
    // A null kind falls back to the class's own writer, which is the binary one unless overridden.
    const std::unique_ptr<TVirtualWriter> writer = (WriterKind ? WriterKind : WriterClass())(Stream);
    const std::string signature = ArchiveSignature();
    if (!signature.empty())
        writer->Write(signature.data(), static_cast<int64_t>(signature.size()));
    WriteToArchive(*writer);
}

void TPersistentObject::LoadFromStream(TStream& Stream, TVirtualReaderClass ReaderKind)
{
    const std::unique_ptr<TVirtualReader> reader = (ReaderKind ? ReaderKind : ReaderClass())(Stream);
    const std::string signature = ArchiveSignature();
    if (!signature.empty()) {
        std::string found(signature.size(), '\0');
        // A short stream gives fewer bytes than asked for. With a 4-byte signature and 2 bytes
        // left, the 2-byte prefix never equals the signature, so the load fails.
        const int64_t count = Stream.Read(found.data(), static_cast<int64_t>(found.size()));
        if (found.substr(0, static_cast<std::size_t>(count)) != signature)
            throw EInvalidArchiveSignature("Invalid file signature");
    }
    ReadFromArchive(*reader);
}

void TPersistentObject::SaveToFile(const std::string& FileName, TVirtualWriterClass WriterKind) const
{
    SaveToStream(*OpenFileStream(FileName, fmCreate), WriterKind);
}

void TPersistentObject::LoadFromFile(const std::string& FileName, TVirtualReaderClass ReaderKind)
{
    LoadFromStream(*OpenFileStream(FileName, fmOpenRead | fmShareDenyWrite), ReaderKind);
}

std::string TPersistentObject::SaveToString() const
{
    // The default writer is used, so the string holds whatever SaveToStream would write.
    TStringStream stream;
    SaveToStream(stream);
    return stream.DataString();
}

void TPersistentObject::LoadFromString(const std::string& Data)
{
    TStringStream stream(Data);
    LoadFromStream(stream);
}

void TPersistentObject::Assign(const TPersistent* Source)
{
    // Only an exact dynamic type match copies through the archive; a descendant of this class goes
    // to TPersistent::Assign.
    if (Source && typeid(*Source) == typeid(*this))
        LoadFromString(static_cast<const TPersistentObject*>(Source)->SaveToString());
    else
        TPersistent::Assign(Source);
}

void TPersistentObject::RaiseFilerException(int ArchiveVersion) const
{
    // For example: "TFoo : unknown archive version 3".
    throw EFilerException(ClassName() + " : unknown archive version " + std::to_string(ArchiveVersion));
}
