/*
 * Keeps an RGBA pixel buffer whose sizes and memory change together in Resize, which checks the
 * size before touching any member. SetWidth, SetHeight and SetBlank call Resize only on a real
 * change. A blank bitmap keeps its sizes but has no memory. Assign picks its path by the source's
 * dynamic type. A platform bitmap whose width is a multiple of 4 is converted row by row, while
 * any other graphic is first drawn into such a bitmap. ToPlatformBitmap runs the byte swap back.
 */
#include "scene3d/graphics/bitmap32.h"

#include <cstring>

#include "platform/rtl/classbuilder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/picture.h"
#include "scene3d/base/engineassert.h"
#include "scene3d/utils/crossplatform.h"

LT_IMPLEMENT_CLASS(T3DBitmap32, TPersistent) {}

namespace {

// Sides beyond the limit stay as they are (without overflowing) for the
// size check to refuse.
int RoundUpTo4(int Value)
{
    // Example: 5 becomes 8 and 8 stays 8; a value above MaxSide is returned as it is, so adding 3
    // cannot overflow.
    return Value > T3DBitmap32::MaxSide ? Value : (Value + 3) & ~3;
}

} // namespace

T3DBitmap32::T3DBitmap32() = default;
T3DBitmap32::~T3DBitmap32() = default;

int T3DBitmap32::CheckedDataSize(int64_t Width, int64_t Height)
{
    EngineAssert(Width >= 0 && Height >= 0 && Width <= MaxSide && Height <= MaxSide);
    // Each side is at most 65535, so the 64-bit product cannot overflow; 65535 x 65535 x 4 still
    // exceeds INT32_MAX and is refused next.
    const int64_t size = Width * Height * 4;
    EngineAssert(size <= INT32_MAX);
    return static_cast<int>(size);
}

int T3DBitmap32::DataSizeFor(int Width, int Height)
{
    EngineAssert(Width >= 0);
    // Example: (5, 3) rounds to 8 x 3 and gives 96 bytes.
    return CheckedDataSize(RoundUpTo4(Width), Height);
}

void T3DBitmap32::Resize(int Width, int Height)
{
    // The size is checked before anything changes, so a refused size leaves the old pixels, sizes
    // and data size in place.
    const int size = CheckedDataSize(Width, Height);
    std::unique_ptr<uint8_t[]> data;
    // Memory exists only for a bitmap that is not blank and not empty; its bytes are left
    // uninitialised.
    if (!FBlank && size > 0)
        data = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(size));
    // The old pixels are dropped, not copied into the new memory.
    FData = std::move(data);
    FWidth = Width;
    FHeight = Height;
    FDataSize = size;
}

void T3DBitmap32::SetWidth(int Value)
{
    EngineAssert(Value >= 0);
    const int width = RoundUpTo4(Value);
    // The rounded width is compared, so setting 6 on a bitmap 8 wide changes nothing.
    if (width != FWidth)
        Resize(width, FHeight);
}

void T3DBitmap32::SetHeight(int Value)
{
    EngineAssert(Value >= 0);
    if (Value != FHeight)
        Resize(FWidth, Value);
}

void T3DBitmap32::SetBlank(bool Value)
{
    if (Value == FBlank)
        return;
    FBlank = Value;
    // Resize with the same sizes allocates or frees the memory to match the new flag; earlier
    // pixels are not kept.
    Resize(FWidth, FHeight);
}

uint8_t* T3DBitmap32::RowAddress(int Row)
{
    EngineAssert(FData && Row >= 0 && Row < FHeight);
    // Rows lie FWidth x 4 bytes apart, with no padding between them.
    return FData.get() + static_cast<std::size_t>(Row) * static_cast<std::size_t>(FWidth) * 4;
}

void T3DBitmap32::Assign(const TPersistent* Source)
{
    if (!Source) {
        FData.reset();
        FWidth = 0;
        FHeight = 0;
        FDataSize = 0;
    } else if (const auto* other = dynamic_cast<const T3DBitmap32*>(Source)) {
        if (other == this)
            return;
        std::unique_ptr<uint8_t[]> data;
        // A blank or empty source has no pixels, so this bitmap gets none either.
        if (other->FData) {
            data = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(other->FDataSize));
            std::memcpy(data.get(), other->FData.get(), static_cast<std::size_t>(other->FDataSize));
        }
        FData = std::move(data);
        FBlank = other->FBlank;
        FDataSize = other->FDataSize;
        FWidth = other->FWidth;
        FHeight = other->FHeight;
    } else if (const auto* bitmap = dynamic_cast<const TBitmap*>(Source); bitmap && bitmap->Width() % 4 == 0) {
        ConvertBitmap(*bitmap);
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        ConvertGraphic(*graphic);
    } else {
        TPersistent::Assign(Source);
    }
}

// Scan line 0 is the platform bitmap's top row: it becomes the last row, or
// row 0 when the rows are reversed. Blue, green, red, alpha become red,
// green, blue, alpha; alpha is 255 for a bitmap without an alpha channel.
void T3DBitmap32::ConvertBitmap(const TBitmap& Bitmap)
{
    const int width = Bitmap.Width();
    const int height = Bitmap.Height();
    EngineAssert(width % 4 == 0);
    // Checked before the blank flag is cleared, so a refused size leaves the flag unchanged as
    // well.
    CheckedDataSize(width, height);
    const bool wasBlank = FBlank;
    // The flag is cleared first so that Resize allocates memory for the pixels.
    FBlank = false;
    try {
        Resize(width, height);
    } catch (...) {
        FBlank = wasBlank;
        throw;
    }
    // An empty bitmap gets no memory and has no rows to copy.
    if (!FData)
        return;
    const bool alpha = Bitmap.AlphaChannel();
    for (int line = 0; line < height; ++line) {
        const uint8_t* source = BitmapScanLine(Bitmap, line);
        uint8_t* target = RowAddress(FVerticalReverse ? line : height - 1 - line);
        for (int x = 0; x < width; ++x, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = alpha ? source[3] : 255;
        }
    }
}

// Drawn at its place when its width is a multiple of 4, otherwise stretched
// over a bitmap of the next such width.
void T3DBitmap32::ConvertGraphic(const TGraphic& Graphic)
{
    // Example: a graphic 10 wide is stretched over a bitmap 12 wide.
    const int width = RoundUpTo4(Graphic.Width());
    const int height = Graphic.Height();
    // The size is checked before the platform bitmap is created at that size.
    CheckedDataSize(width, height);
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    if (width == Graphic.Width())
        bitmap.Canvas()->Draw(0, 0, &Graphic);
    else
        bitmap.Canvas()->StretchDraw(Rect(0, 0, width, height), &Graphic);
    ConvertBitmap(bitmap);
}

std::unique_ptr<TBitmap> T3DBitmap32::ToPlatformBitmap() const
{
    if (FBlank)
        return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetAlphaChannel(true);
    bitmap->SetSize(FWidth, FHeight);
    // Only a bitmap with no size has no memory here; it comes back as an empty platform bitmap.
    if (!FData)
        return bitmap;
    for (int line = 0; line < FHeight; ++line) {
        // Row FHeight - 1 - line is always read, whatever the vertical-reverse flag says.
        const uint8_t* source = FData.get() + static_cast<std::size_t>(FHeight - 1 - line) * FWidth * 4;
        uint8_t* target = BitmapScanLine(*bitmap, line);
        for (int x = 0; x < FWidth; ++x, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
    }
    return bitmap;
}
