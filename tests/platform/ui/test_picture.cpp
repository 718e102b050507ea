// Bitmaps, JPEG images and pictures: files, streams, conversions and
// pictures stored in descriptions.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <jerror.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "canvastesting.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"

namespace {

// The graphic's file bytes as SaveToStream writes them, so the tests can compare graphics byte for
// byte.
std::string Bytes(const TGraphic& Graphic)
{
    TStringStream stream;
    Graphic.SaveToStream(stream);
    return stream.DataString();
}

// A 16 x 8 image, red on the left half and blue on the right (or their grey
// levels), as a JPEG file made by Qt's own writer.
std::string SampleJpeg(bool Gray = false, QImage* Source = nullptr)
{
    // Columns 0 to 7 stay red, and columns 8 to 15 are set to blue.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    if (Gray)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    // The image before encoding, so the test can compare decoded pixels with what went in.
    if (Source)
        *Source = image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(image.save(&buffer, "JPG", 95));
    return bytes.toStdString();
}

// JPEG is lossy, so each of red, green and blue may differ by up to Tolerance, which is 40 unless
// given.
bool Near(TColor Actual, TColor Expected, int Tolerance = 40)
{
    return std::abs(GetRValue(Actual) - GetRValue(Expected)) <= Tolerance &&
           std::abs(GetGValue(Actual) - GetGValue(Expected)) <= Tolerance &&
           std::abs(GetBValue(Actual) - GetBValue(Expected)) <= Tolerance;
}

// Reads one pixel of the decoded image as a TColor.
TColor JpegPixel(const TJPEGImage& Jpeg, int X, int Y)
{
    return FromQColor(QColor(Jpeg.Image()->pixel(X, Y)));
}

TEST(Bitmap, BmpRoundTripKeepsSizeAndPixelsAndReadsOnlyItsOwnBytes)
{
    const auto bitmap = MakeBitmap(7, 5, clNavy);
    bitmap->Canvas()->SetPixels(0, 0, clYellow);
    bitmap->Canvas()->SetPixels(6, 4, clRed);
    TMemoryStream stream;
    bitmap->SaveToStream(stream);
    // The BMP's own size is noted before four extra bytes are written after it.
    const int64_t bmpSize = stream.Size();
    stream.WriteBuffer("tail", 4);
    stream.SetPosition(0);
    // The file starts with the "BM" signature.
    EXPECT_EQ(std::string(static_cast<const char*>(stream.Memory()), 2), "BM");

    TBitmap loaded;
    loaded.LoadFromStream(stream);
    // Loading stopped at the end of the bitmap and left the tail unread.
    EXPECT_EQ(stream.Position(), bmpSize);
    ASSERT_EQ(loaded.Width(), 7);
    ASSERT_EQ(loaded.Height(), 5);
    EXPECT_TRUE(SamePixels(loaded, *bitmap));
    EXPECT_EQ(PixelAt(loaded, 6, 4), clRed);
}

// A bitmap with an alpha channel keeps it through copies, resizing and BMP
// files (a 32-bit file whose header names the alpha bits); a bitmap without
// one still writes the 24-bit files it always wrote, and is opaque.
TEST(Bitmap, AnAlphaChannelIsKeptWhereThePixelsHaveOne)
{
    TBitmap bitmap;
    bitmap.SetAlphaChannel(true);
    bitmap.SetSize(3, 2);
    // Alpha 0 at one corner and 128 at the other, with the colour values kept under each.
    bitmap.MutableImage()->setPixel(0, 0, qRgba(200, 100, 50, 0));
    bitmap.MutableImage()->setPixel(2, 1, qRgba(1, 2, 3, 128));
    const auto pixelsAsSet = [](const TBitmap& Bitmap) {
        ASSERT_NE(Bitmap.Image(), nullptr);
        EXPECT_TRUE(Bitmap.AlphaChannel());
        EXPECT_EQ(Bitmap.Image()->pixel(0, 0), qRgba(200, 100, 50, 0));
        EXPECT_EQ(Bitmap.Image()->pixel(2, 1), qRgba(1, 2, 3, 128));
        // A pixel that was never set is opaque white.
        EXPECT_EQ(Bitmap.Image()->pixel(1, 1), qRgba(255, 255, 255, 255));
    };
    pixelsAsSet(bitmap);

    TBitmap copy;
    copy.Assign(&bitmap);
    pixelsAsSet(copy);
    const std::string file = Bytes(bitmap);
    // Offset 28 is the BMP bits-per-pixel field: 14 bytes of file header plus 14 bytes into the
    // info header.
    EXPECT_EQ(file[28], 32) << "bits per pixel";
    TStringStream stream(file);
    TBitmap read;
    read.LoadFromStream(stream);
    pixelsAsSet(read);
    // Widening keeps the pixels and their alpha, and the new column is opaque white.
    read.SetSize(4, 2);
    pixelsAsSet(read);
    EXPECT_EQ(read.Image()->pixel(3, 0), qRgba(255, 255, 255, 255));

    // Dropping the channel makes every pixel opaque while keeping its colour, and the bitmap then
    // writes 24 bits per pixel.
    read.SetAlphaChannel(false);
    EXPECT_EQ(read.Image()->pixel(0, 0), qRgba(200, 100, 50, 255));
    EXPECT_EQ(Bytes(read)[28], 24);
    // Neither copying nor reading the 24-bit file brings the alpha channel back.
    copy.Assign(&read);
    EXPECT_FALSE(copy.AlphaChannel());
    TStringStream opaque(Bytes(read));
    copy.LoadFromStream(opaque);
    EXPECT_FALSE(copy.AlphaChannel());
    EXPECT_EQ(copy.Image()->pixel(2, 1), qRgba(1, 2, 3, 255));
}

TEST(Bitmap, FilesRoundTripAndBadDataIsRefused)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("pic.bmp").toStdString();
    const auto bitmap = MakeBitmap(3, 2, clTeal);
    bitmap->SaveToFile(file);
    TBitmap loaded;
    loaded.LoadFromFile(file);
    EXPECT_TRUE(SamePixels(loaded, *bitmap));

    // Three refused inputs: a BM signature followed by junk, a GIF signature, and a real bitmap
    // cut to its first 40 bytes.
    for (const std::string& bad : {std::string("BMxxxxxxxxxxxxxxxxxxxxxxxx"), std::string("GIF89a"),
                                   Bytes(*bitmap).substr(0, 40)}) {
        TStringStream stream(bad);
        EXPECT_THROW(loaded.LoadFromStream(stream), EInvalidGraphic) << bad.size();
        // A refused load leaves the earlier pixels as they were.
        EXPECT_TRUE(SamePixels(loaded, *bitmap));
    }
    TStringStream empty;
    // An empty stream is not an error; it gives an empty bitmap.
    loaded.LoadFromStream(empty);
    EXPECT_TRUE(loaded.Empty());
}

TEST(Bitmap, ResizingKeepsSharedPixelsAndWhitensNewOnes)
{
    const auto bitmap = MakeBitmap(3, 3, clRed);
    // From 3 x 3 red to 5 x 2: the shared 3 x 2 block stays red, and the two new columns are
    // white.
    bitmap->SetSize(5, 2);
    EXPECT_EQ(Rows(*bitmap), (std::vector<std::string>{"RRR..", "RRR.."}));
    // A width of zero empties the bitmap and leaves it with no image.
    bitmap->SetWidth(0);
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(bitmap->Image(), nullptr);
    // Drawing on an empty bitmap changes nothing and fails nothing.
    bitmap->Canvas()->FillRect(Rect(0, 0, 5, 5));
    EXPECT_TRUE(bitmap->Empty());
    // Height 4, then width 2, builds a new all-white image from empty.
    bitmap->SetHeight(4);
    bitmap->SetWidth(2);
    EXPECT_EQ(Rows(*bitmap), (std::vector<std::string>{"..", "..", "..", ".."}));
}

TEST(Bitmap, CopiesNeverShareThePixelsTheCanvasPaints)
{
    const auto bitmap = MakeBitmap(4, 4);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(Rect(0, 0, 2, 2));
    // A QImage copy taken before both the TBitmap copy and the later painting.
    const QImage snapshot = *bitmap->Image();
    TBitmap copy;
    copy.Assign(bitmap.get());
    // The canvas taken before goes on painting on the bitmap.
    canvas->FillRect(Rect(2, 2, 4, 4));
    EXPECT_EQ(QColor(snapshot.pixel(3, 3)), QColor(Qt::white));
    EXPECT_EQ(PixelAt(copy, 3, 3), clWhite);
    EXPECT_EQ(PixelAt(*bitmap, 3, 3), clRed);
    EXPECT_EQ(PixelAt(copy, 1, 1), clRed);
    // Resizing under a canvas that was painting.
    bitmap->SetSize(6, 6);
    canvas->FillRect(Rect(4, 4, 6, 6));
    EXPECT_EQ(PixelAt(*bitmap, 5, 5), clRed);
}

TEST(Bitmap, ChangesAreToldOnceEach)
{
    TBitmap bitmap;
    int changes = 0;
    bitmap.SetOnChange([&](TGraphic*) { ++changes; });
    bitmap.SetSize(4, 4);
    bitmap.SetSize(4, 4);
    bitmap.Canvas()->FillRect(Rect(0, 0, 1, 1));
    bitmap.SetTransparent(true);
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(clRed);
    // Four changes: the first SetSize, FillRect, the first SetTransparent and SetTransparentColor.
    // Repeating the same size or the same transparency reports nothing.
    EXPECT_EQ(changes, 4);
}

TEST(Jpeg, DecodesSizeAndColours)
{
    for (const bool gray : {false, true}) {
        QImage source;
        const std::string file = SampleJpeg(gray, &source);
        // A grey image is written with one component, so the grey path runs.
        const std::size_t frame = file.find("\xFF\xC0");
        ASSERT_NE(frame, std::string::npos);
        EXPECT_EQ(file[frame + 9], gray ? 1 : 3);
        TStringStream stream(file);
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        ASSERT_EQ(jpeg.Width(), 16);
        ASSERT_EQ(jpeg.Height(), 8);
        // x 2 and x 13 lie well inside the red and blue halves, away from the seam at 8.
        for (const int x : {2, 13}) {
            const TColor expected = FromQColor(source.pixelColor(x, 4));
            EXPECT_TRUE(Near(JpegPixel(jpeg, x, 4), expected))
                << std::hex << JpegPixel(jpeg, x, 4) << " for " << expected;
        }
        // For the colour image the pixels are also checked against the named colours.
        if (!gray) {
            EXPECT_TRUE(Near(JpegPixel(jpeg, 2, 4), clRed));
            EXPECT_TRUE(Near(JpegPixel(jpeg, 13, 4), clBlue));
        }
        // The file is kept and written back as it was read.
        EXPECT_EQ(Bytes(jpeg), file);
    }
}

// One way to break the good sample, with the error code and message the load must raise.
struct TBrokenJpeg {
    const char* Name;
    std::function<std::string(const std::string&)> Break;
    int Code;   // the library's message code; -1: any corrupt-data code
    const char* Message;
};

TEST(Jpeg, BrokenFilesRaiseTheLibrarysErrorAndKeepThePreviousImage)
{
    const TBrokenJpeg cases[] = {
        {"empty", [](const std::string&) { return std::string(); }, JERR_INPUT_EMPTY, "Empty input file"},
        {"not a JPEG", [](const std::string&) { return std::string("GIF89a and more"); }, JERR_NO_SOI,
         "Not a JPEG file: starts with 0x47 0x49"},
        {"cut in the header", [](const std::string& f) { return f.substr(0, 100); }, JERR_INPUT_EOF,
         "Premature end of input file"},
        {"cut in the image data", [](const std::string& f) { return f.substr(0, f.size() - 40); }, JERR_INPUT_EOF,
         "Premature end of input file"},
        {"image data overwritten",
         [](const std::string& f) {
             std::string broken = f;
             // The 100 bytes from 120 to 20 before the end are set to 0xFF, inside the image data.
             for (std::size_t i = f.size() - 120; i < f.size() - 20; ++i)
                 broken[i] = static_cast<char>(0xFF);
             return broken;
         },
         -1, nullptr},
        {"zero width",
         [](const std::string& f) {
             std::string broken = f;
             const std::size_t sof = broken.find("\xFF\xC0");
             // Bytes 7 and 8 after the frame marker hold the width, so the width becomes 0.
             broken[sof + 7] = broken[sof + 8] = 0;
             return broken;
         },
         JERR_EMPTY_IMAGE, nullptr},
    };
    const std::string good = SampleJpeg();
    for (const TBrokenJpeg& c : cases) {
        SCOPED_TRACE(c.Name);
        TJPEGImage jpeg;
        TStringStream goodStream(good);
        // A good image is loaded first, so the test can see whether a failed load keeps it.
        jpeg.LoadFromStream(goodStream);
        TStringStream stream(c.Break(good));
        try {
            jpeg.LoadFromStream(stream);
            ADD_FAILURE() << "no exception";
        } catch (const EJPEG& e) {
            // A Code of -1 accepts any positive code, and a null Message accepts any non-empty
            // one.
            if (c.Code >= 0) {
                EXPECT_EQ(e.Code(), c.Code);
            } else {
                EXPECT_GT(e.Code(), 0);
            }
            if (c.Message) {
                EXPECT_EQ(e.Message(), c.Message);
            } else {
                EXPECT_FALSE(e.Message().empty());
            }
        }
        // After the failure the image is still the 16-wide sample, byte for byte.
        EXPECT_EQ(jpeg.Width(), 16);
        EXPECT_EQ(Bytes(jpeg), good);
    }
}

TEST(Jpeg, AnyGraphicCanBecomeAJpeg)
{
    const auto bitmap = MakeBitmap(10, 6, clGreen);
    TJPEGImage jpeg;
    // Assigning a bitmap encodes it as JPEG; the flat colour comes back within 8 per channel.
    jpeg.Assign(bitmap.get());
    EXPECT_EQ(jpeg.Width(), 10);
    EXPECT_TRUE(Near(JpegPixel(jpeg, 5, 3), clGreen, 8));
    const std::string bytes = Bytes(jpeg);
    // FF D8 is the JPEG start-of-image marker.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");

    TJPEGImage copy;
    copy.Assign(&jpeg);
    // A copy of the JPEG writes exactly the same bytes.
    EXPECT_EQ(Bytes(copy), bytes);

    TBitmap back;
    back.Assign(&jpeg);
    EXPECT_EQ(back.Width(), 10);
    EXPECT_TRUE(Near(PixelAt(back, 5, 3), clGreen, 8));
}

class PictureFiles : public ::testing::Test {
protected:
    // A path inside the fixture's temporary directory, which QTemporaryDir removes when the
    // fixture goes.
    std::string Path(const char* Name) const { return FDir.filePath(Name).toStdString(); }
    void Write(const char* Name, const std::string& Data) const
    {
        TFileStream file(Path(Name), fmCreate);
        file.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
    }

private:
    QTemporaryDir FDir;
};

TEST_F(PictureFiles, TheExtensionPicksTheGraphicClass)
{
    // The upper-case JPG and the longer jpeg extension both map to TJPEGImage.
    Write("a.JPG", SampleJpeg());
    Write("b.jpeg", SampleJpeg());
    MakeBitmap(5, 4)->SaveToFile(Path("c.bmp"));
    Write("d.xyz", "whatever");
    struct TCase {
        const char* File;
        const char* Class;
    };
    for (const TCase& c : {TCase{"a.JPG", "TJPEGImage"}, TCase{"b.jpeg", "TJPEGImage"}, TCase{"c.bmp", "TBitmap"}}) {
        TPicture picture;
        picture.LoadFromFile(Path(c.File));
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->ClassName(), c.Class) << c.File;
    }
    TPicture picture;
    // An unknown extension throws EInvalidGraphic and a missing file throws EFOpenError; neither
    // leaves a graphic behind.
    EXPECT_THROW(picture.LoadFromFile(Path("d.xyz")), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(Path("none.bmp")), EFOpenError);
    EXPECT_EQ(picture.Graphic(), nullptr);

    // The lookup ignores case and a leading dot. dib has no class until it is registered.
    EXPECT_EQ(TPicture::FileFormatClass(".JPEG"), &TJPEGImage::StaticClassInfo());
    EXPECT_EQ(TPicture::FileFormatClass("dib"), nullptr);
    // Registers dib with a factory that makes a TBitmap. After this the lookup and
    // CreateGraphicForExtension find it, and a .dib file loads.
    TPicture::RegisterFileFormat("dib", "Device independent bitmaps", [] { return std::make_unique<TBitmap>(); });
    EXPECT_EQ(TPicture::FileFormatClass("dib"), &TBitmap::StaticClassInfo());
    EXPECT_EQ(TPicture::CreateGraphicForExtension(".Dib")->ClassName(), "TBitmap");
    EXPECT_EQ(TPicture::CreateGraphicForExtension("jpg")->ClassName(), "TJPEGImage");
    // png has no registered class, so no graphic is made.
    EXPECT_EQ(TPicture::CreateGraphicForExtension(".png"), nullptr);
    MakeBitmap(2, 2)->SaveToFile(Path("e.dib"));
    picture.LoadFromFile(Path("e.dib"));
    EXPECT_EQ(picture.Width(), 2);
}

TEST(Picture, BitmapConvertsAndChangesAreTold)
{
    TPicture picture;
    int changes = 0;
    picture.SetOnChange([&](TPicture*) { ++changes; });
    TJPEGImage jpeg;
    TStringStream stream(SampleJpeg());
    jpeg.LoadFromStream(stream);
    // SetGraphic keeps a graphic of its own rather than the one passed in, and reports a single
    // change.
    picture.SetGraphic(&jpeg);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(picture.Graphic(), &jpeg);

    // Asking for a bitmap converts the JPEG into the picture's graphic; asking again returns the
    // same bitmap.
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(picture.Graphic(), bitmap);
    EXPECT_EQ(bitmap->Width(), 16);
    EXPECT_TRUE(Near(PixelAt(*bitmap, 13, 4), clBlue));
    EXPECT_EQ(picture.Bitmap(), bitmap);
    const int afterConversion = changes;
    // Painting on that bitmap triggers the picture's OnChange once.
    bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(changes, afterConversion + 1);

    TPicture copy;
    copy.Assign(&picture);
    EXPECT_TRUE(SamePixels(*copy.Bitmap(), *bitmap));
    // Assigning null empties the picture.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
}

// A component that keeps a picture and a font in its description.
class TPictureHolder : public TComponent {
    LT_CLASS(TPictureHolder)
public:
    explicit TPictureHolder(TComponent* AOwner) : TComponent(AOwner) {}
    // The picture and font belong to the holder and are published below as Font and Picture.
    TPicture* Picture() const { return FPicture.get(); }
    TFont* Font() const { return FFont.get(); }

private:
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

LT_IMPLEMENT_CLASS(TPictureHolder, TComponent)
{
    P.Property("Font", &TPictureHolder::Font);
    P.Property("Picture", &TPictureHolder::Picture);
}

std::string Hex(const std::string& Bytes)
{
    std::string hex;
    for (const char c : Bytes) {
        char digits[3];
        // Writes two upper-case hex digits per byte; the buffer has room for the terminating zero.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

TEST(Picture, StoredInADescriptionAsClassNameAndFileData)
{
    struct TCase {
        const char* Class;
        std::function<void(TPicture&)> Fill;
    };
    const TCase cases[] = {
        {"TBitmap", [](TPicture& p) { p.SetGraphic(MakeBitmap(3, 2, clMaroon).get()); }},
        {"TJPEGImage",
         [](TPicture& p) {
             TJPEGImage jpeg;
             TStringStream stream(SampleJpeg());
             jpeg.LoadFromStream(stream);
             p.SetGraphic(&jpeg);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Class);
        TPictureHolder holder(nullptr);
        holder.SetName("Holder");
        c.Fill(*holder.Picture());
        const std::string text = WriteComponentToText(holder);
        const std::string name = c.Class;
        // A length byte, then the class name, then the graphic's file bytes; for TBitmap the
        // length byte is 7.
        const std::string block = std::string(1, static_cast<char>(name.size())) + name + Bytes(*holder.Picture()->Graphic());
        std::string flat = text;
        // Spaces and line breaks are removed, so the check does not depend on how the writer lays
        // out the hex.
        std::erase_if(flat, [](char ch) { return ch == ' ' || ch == '\n' || ch == '\r'; });
        EXPECT_NE(flat.find("Picture.Data={" + Hex(block) + "}"), std::string::npos) << text;

        TPictureHolder read(nullptr);
        ReadComponentFromText(read, text, "holder");
        ASSERT_NE(read.Picture()->Graphic(), nullptr);
        EXPECT_EQ(read.Picture()->Graphic()->ClassName(), name);
        EXPECT_EQ(Bytes(*read.Picture()->Graphic()), Bytes(*holder.Picture()->Graphic()));
        // Reading and writing again gives the same text.
        EXPECT_EQ(WriteComponentToText(read), text);
    }
}

TEST(Picture, DescriptionsLeaveOutEmptyPicturesAndDefaultFontValues)
{
    TPictureHolder holder(nullptr);
    holder.SetName("Holder");
    holder.Font()->SetName("Courier New");
    holder.Font()->SetSize(10);
    holder.Font()->SetColor(clBtnText);
    holder.Font()->SetStyle({fsBold});
    const std::string text = WriteComponentToText(holder);
    // Size 10 is written as Font.Height = -13 rather than Font.Size. Charset, left at its default,
    // is not written at all.
    EXPECT_EQ(text.find("Picture.Data"), std::string::npos);
    EXPECT_EQ(text.find("Font.Size"), std::string::npos);
    EXPECT_EQ(text.find("Font.Charset"), std::string::npos);
    EXPECT_NE(text.find("Font.Height = -13"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Color = clBtnText"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Style = [fsBold]"), std::string::npos) << text;

    TPictureHolder read(nullptr);
    ReadComponentFromText(read, text, "holder");
    EXPECT_EQ(read.Font()->Name(), "Courier New");
    EXPECT_EQ(read.Font()->Size(), 10);
    EXPECT_EQ(read.Font()->Color(), clBtnText);
    // With no picture data in the text, the picture stays empty.
    EXPECT_EQ(read.Picture()->Graphic(), nullptr);
}

TEST(Picture, ABlockOfAnUnknownClassFailsTheReading)
{
    // A block whose class name no registered format matches.
    const std::string text = "object Holder: TPictureHolder\n  Picture.Data = {0454476966FFD8}\nend\n";
    TPictureHolder read(nullptr);
    try {
        ReadComponentFromText(read, text, "holder");
        ADD_FAILURE() << "no exception";
    } catch (const EReadError& e) {
        // The message must contain the name given to the reader followed by (2), the text's second
        // line where Picture.Data stands, and the unknown class TGif.
        EXPECT_NE(e.Message().find("holder(2)"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("TGif"), std::string::npos) << e.Message();
    }
}

} // namespace
