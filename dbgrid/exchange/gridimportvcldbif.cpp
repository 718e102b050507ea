#include "dbgrid/exchange/gridimportvcldbif.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/exchange/vcldbifformat.h"
#include "platform/data/field.h"
#include "platform/rtl/exceptions.h"

using namespace VCLDBIF;

namespace {

template <class T>
T FromLittleEndian(std::string Bytes)
{
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(Bytes.begin(), Bytes.end());
    T value;
    std::memcpy(&value, Bytes.data(), sizeof(T));
    return value;
}

} // namespace

void TDBGridLtImportAsVCLDBIF::FormatError()
{
    throw Exception("TDBGridLtImportAsVCLDBIF.ReadPrefix: Неверный формат VCLDBIF");
}

std::optional<std::string> TDBGridLtImportAsVCLDBIF::TryTake(uint64_t Count)
{
    if (Count > FData.size() - FPos)
        return std::nullopt;
    std::string bytes = FData.substr(FPos, static_cast<std::size_t>(Count));
    FPos += static_cast<std::size_t>(Count);
    return bytes;
}

std::string TDBGridLtImportAsVCLDBIF::Take(uint64_t Count)
{
    std::optional<std::string> bytes = TryTake(Count);
    if (!bytes)
        FormatError();
    return *std::move(bytes);
}

uint32_t TDBGridLtImportAsVCLDBIF::TakeUInt32()
{
    return FromLittleEndian<uint32_t>(Take(4));
}

void TDBGridLtImportAsVCLDBIF::GetPrefix()
{
    FData = ReadRest();
    FPos = 0;
    FBrokenAhead = false;
    if (FData.size() < kHeaderSize || FData.compare(0, kSignatureSize, kSignature) != 0)
        FormatError();
    FPos = kHeaderSize - 4;
    FColumnCount = TakeUInt32();
    // Each column takes at least its flag and the name's end.
    if (uint64_t{FColumnCount} * 2 > FData.size() - FPos)
        FormatError();
    for (uint32_t i = 0; i < FColumnCount; ++i) {
        Take(1);
        const std::size_t nameEnd = FData.find('\0', FPos);
        if (nameEnd == std::string::npos)
            FormatError();
        FPos = nameEnd + 1;
    }
    ReadValue();
    if (FColumnCount == 0 && !Eos())
        FormatError();
}

bool TDBGridLtImportAsVCLDBIF::TryReadValue()
{
    FLastValue = Variant();
    const std::optional<std::string> tag = TryTake(1);
    if (!tag)
        return false;
    std::optional<std::string> payload;
    switch (static_cast<uint8_t>((*tag)[0])) {
    case tagEnd: SetEos(); return true;
    case tagUnassigned: return true;
    case tagNull: FLastValue = Variant::Null(); return true;
    case tagInteger:
        if (!(payload = TryTake(4)))
            return false;
        FLastValue = Variant(FromLittleEndian<int32_t>(*payload));
        return true;
    case tagFloat:
        if (!(payload = TryTake(8)))
            return false;
        FLastValue = Variant(FromLittleEndian<double>(*payload));
        return true;
    case tagString:
    case tagBinary:
        if (!(payload = TryTake(4)) || !(payload = TryTake(FromLittleEndian<uint32_t>(*payload))))
            return false;
        FLastValue = Variant(*payload);
        return true;
    default:
        // A tag of no known kind: its payload's length is unknown, and
        // reading on would take those bytes for values of the next columns.
        return false;
    }
}

void TDBGridLtImportAsVCLDBIF::ReadValue()
{
    if (!TryReadValue())
        FormatError();
}

bool TDBGridLtImportAsVCLDBIF::GetRecord(const TColumnsLtList& Columns)
{
    if (FBrokenAhead)
        FormatError();
    uint32_t n = 0;
    for (; n < FColumnCount && !Eos(); ++n) {
        if (n < static_cast<uint32_t>(Columns.Count()) && !FLastValue.IsEmpty()) {
            const Variant value = FLastValue;
            WriteColumnValue(*Columns.Items(static_cast<int>(n)), [&](TField& Field) {
                if (value.IsNull())
                    Field.Clear();
                else
                    Field.SetValue(value);
            });
        }
        // The value after a record's last one begins the next record:
        // when it is malformed, this record is still whole.
        if (n + 1 < FColumnCount)
            ReadValue();
        else
            FBrokenAhead = !TryReadValue();
    }
    // The end tag after the last value of a record ends the data; before
    // it, the record is cut short.
    return n == FColumnCount;
}

void TDBGridLtImportAsVCLDBIF::GetSuffix()
{
    if (FBrokenAhead)
        FormatError();
}
