// Textures in a real OpenGL context: when they upload, what reaches the
// texture object (read back from GL), and applying them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "scene3d/base/coordinates.h"
#include "scene3d/geometry/matrixarithmetic.h"
#include "scene3d/geometry/matrixbuild.h"
#include "scene3d/materials/color.h"
#include "scene3d/materials/material.h"
#include "scene3d/opengl/glcapabilities.h"
#include "scene3d/textures/cubemapimage.h"
#include "scene3d/textures/pictureimages.h"
#include "scene3d/textures/texture.h"
#include "scene3d/utils/wincolors.h"
#include "tests/scene3d/materials/materialtesting.h"
#include "tests/scene3d/textures/texturetesting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using TRGBA = std::array<uint8_t, 4>;

using TextureGL = TextureInContext;

// Counts the pixel uploads while it lives, passing them on to GL.
class TUploadCounter {
public:
    // The saved function and the count live in function-local statics, which the captureless
    // lambda can reach. A second counter alive at the same time would save the first counter's
    // lambda as the real function.
    TUploadCounter()
    {
        Real() = GL.glTexImage2D;
        Count() = 0;
        GL.glTexImage2D = [](GLenum target, GLint level, GLint format, GLsizei width, GLsizei height, GLint border,
                             GLenum pixelFormat, GLenum type, const void* pixels) {
            ++Count();
            Real()(target, level, format, width, height, border, pixelFormat, type, pixels);
        };
    }
    TUploadCounter(const TUploadCounter&) = delete;
    TUploadCounter& operator=(const TUploadCounter&) = delete;
    // Restores the saved function, so uploads after the counter's scope go straight to GL.
    ~TUploadCounter() { GL.glTexImage2D = Real(); }

    int Uploads() const { return Count(); }

private:
    static decltype(GL.glTexImage2D)& Real()
    {
        static decltype(GL.glTexImage2D) real = nullptr;
        return real;
    }
    static int& Count()
    {
        static int count = 0;
        return count;
    }
};

// The texels of level 0 of the bound 2D texture, row 0 first.
std::vector<TRGBA> Texels()
{
    GLint width = 0;
    GLint height = 0;
    // The sizes come from level 0 of whatever texture is bound, so the caller binds the texture
    // before reading.
    GL.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    GL.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<TRGBA> texels(static_cast<std::size_t>(width * height));
    // Packing alignment 1 reads the rows back with no padding between them, to match the vector's
    // layout of four bytes a texel.
    GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GL.glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

std::vector<int> Alphas(const std::vector<TRGBA>& Texels)
{
    // Keeps only the fourth byte of each texel, in the order read.
    std::vector<int> alphas;
    for (const TRGBA& texel : Texels)
        alphas.push_back(texel[3]);
    return alphas;
}

TEST_F(TextureGL, ATextureNeverEnabledMakesNoTextureObject)
{
    // The texture is never enabled, so Apply and Revert on its material must neither create nor
    // bind a GL texture.
    T3DMaterial material(nullptr);
    material.Texture()->Image()->Assign(SolidBitmap(4, 4, clRed).get());
    material.Apply(FRci);
    material.Revert(FRci);
    EXPECT_FALSE(material.Texture()->HasHandle());
    EXPECT_FALSE(GL.glIsEnabled(GL_TEXTURE_2D));
    GLint bound = -1;
    GL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

// Each setter reports a change only for a new value; a change of the image
// or of a sampling setting makes the next Handle upload again.
TEST_F(TextureGL, ChangesMakeTheTextureStale)
{
    // Told says whether the change reaches the spy as a notice; Stale says whether the next Handle
    // must upload again.
    struct TCase {
        std::string Name;
        std::function<void(T3DTexture&)> Change;
        bool Told;
        bool Stale;
    };
    // A set to the value already held notifies nothing. The mapping mode and the mapping planes
    // notify, but leave the uploaded texture current.
    const TCase cases[] = {
        {"the same mode", [](T3DTexture& T) { T.SetTextureMode(tmDecal); }, false, false},
        {"another mode", [](T3DTexture& T) { T.SetTextureMode(tmModulate); }, true, true},
        {"the mag filter", [](T3DTexture& T) { T.SetMagFilter(maNearest); }, true, true},
        {"the same mag filter", [](T3DTexture& T) { T.SetMagFilter(maLinear); }, false, false},
        {"the min filter", [](T3DTexture& T) { T.SetMinFilter(miLinear); }, true, true},
        {"the wrap", [](T3DTexture& T) { T.SetTextureWrap(twNone); }, true, true},
        {"the format", [](T3DTexture& T) { T.SetTextureFormat(tfLuminance); }, true, true},
        {"the compression", [](T3DTexture& T) { T.SetCompression(tcStandard); }, true, true},
        {"the filtering quality", [](T3DTexture& T) { T.SetFilteringQuality(tfAnisotropic); }, true, true},
        {"the env colour", [](T3DTexture& T) { T.EnvColor()->SetRed(0.5f); }, true, true},
        {"the alpha", [](T3DTexture& T) { T.SetImageAlpha(tiaLuminance); }, true, true},
        {"the same alpha", [](T3DTexture& T) { T.SetImageAlpha(tiaDefault); }, false, false},
        {"the brightness", [](T3DTexture& T) { T.SetImageBrightness(2); }, true, true},
        {"the gamma", [](T3DTexture& T) { T.SetImageGamma(0.5f); }, true, true},
        {"the image class", [](T3DTexture& T) { T.SetImageClassName("T3DBlankImage"); }, true, true},
        {"the picture", [](T3DTexture& T) { T.Image()->Assign(SolidBitmap(4, 4, clBlue).get()); }, true, true},
        {"the normal map scale of a colour texture", [](T3DTexture& T) { T.SetNormalMapScale(1); }, false, false},
        {"the mapping mode", [](T3DTexture& T) { T.SetMappingMode(tmmSphere); }, true, false},
        {"a mapping plane", [](T3DTexture& T) { T.MappingSCoordinates()->SetY(1); }, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSceneObjectSpy spy(nullptr);
        T3DTexture& texture = *spy.Material()->Texture();
        texture.Image()->Assign(SolidBitmap(4, 4, clRed).get());
        texture.SetDisabled(false);
        // Each case starts from a freshly uploaded texture.
        texture.Handle();
        EXPECT_FALSE(texture.IsStale());
        // Empties what the spy has heard so far, so only the case's own change is checked.
        spy.Heard();
        c.Change(texture);
        if (c.Told)
            EXPECT_THAT(spy.Heard(), ElementsAre("changed"));
        else
            EXPECT_THAT(spy.Heard(), IsEmpty());
        EXPECT_EQ(texture.IsStale(), c.Stale);
    }

    // A normal-map texture, unlike the colour texture in the cases, goes stale when its normal map
    // scale changes.
    T3DTexture normalMap(nullptr);
    normalMap.SetTextureFormat(tfNormalMap);
    normalMap.Handle();
    normalMap.SetNormalMapScale(1);
    EXPECT_TRUE(normalMap.IsStale());
}

TEST_F(TextureGL, HandleUploadsOnlyWhenStale)
{
    T3DTexture texture(nullptr);
    texture.Image()->Assign(SolidBitmap(8, 8, clRed).get());
    texture.SetMinFilter(miLinear);
    // The counter starts after the image and filter are set, so only uploads made by Handle count.
    const TUploadCounter counter;
    const GLuint name = texture.Handle();
    EXPECT_NE(name, 0u);
    EXPECT_TRUE(GL.glIsTexture(name));
    EXPECT_EQ(counter.Uploads(), 1);
    // A second Handle with nothing changed returns the same name without uploading, and a
    // texture-mode change does not make the texture stale.
    EXPECT_EQ(texture.Handle(), name);
    texture.SetTextureMode(tmDecal);
    texture.Handle();
    EXPECT_EQ(counter.Uploads(), 1);

    // A sampling change uploads again into the same texture object, and the new filter reaches GL.
    texture.SetMagFilter(maNearest);
    EXPECT_EQ(texture.Handle(), name);
    EXPECT_EQ(counter.Uploads(), 2);
    EXPECT_EQ(TexParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    // Releasing deletes the GL texture and marks the texture stale with a memory size of -1; the
    // next Handle makes a new object and uploads a third time.
    texture.ReleaseHandle();
    EXPECT_FALSE(GL.glIsTexture(name));
    EXPECT_TRUE(texture.IsStale());
    EXPECT_EQ(texture.RequiredMemorySize(), -1);
    EXPECT_NE(texture.Handle(), 0u);
    EXPECT_EQ(counter.Uploads(), 3);
}

// The platform bitmap's top row holds the key colour first, then white,
// (30, 60, 90) and black; its bottom row is white, so that keying on the
// bottom-left pixel would show. Texels come back bottom row first.
TEST_F(TextureGL, AlphaModes)
{
    const TColor mid = PackRGB(30, 60, 90);
    const TColor key = PackRGB(10, 20, 30);
    const auto bitmap = PaintedBitmap(4, 2, [&](int X, int Y) {
        const TColor top[] = {key, clWhite, mid, clBlack};
        return Y == 0 ? top[X] : clWhite;
    });
    struct TCase {
        T3DTextureImageAlpha Alpha;
        std::vector<int> Alphas;
    };
    // The first four alphas are the white bottom row; the next four are key, white, mid and black.
    // The values fit the mean of the three channels: (10+20+30)/3 = 20 for key and (30+60+90)/3 =
    // 60 for mid. The sqrt modes give 255·√(20/255) ≈ 71 and 255·√(60/255) ≈ 124, and the inverse
    // modes give 255 minus these: 235, 195, 184 and 131.
    const TCase cases[] = {
        {tiaDefault, {255, 255, 255, 255, 255, 255, 255, 255}},
        {tiaAlphaFromIntensity, {255, 255, 255, 255, 20, 255, 60, 0}},
        {tiaSuperBlackTransparent, {255, 255, 255, 255, 255, 255, 255, 0}},
        {tiaLuminance, {255, 255, 255, 255, 20, 255, 60, 0}},
        {tiaLuminanceSqrt, {255, 255, 255, 255, 71, 255, 124, 0}},
        {tiaOpaque, {255, 255, 255, 255, 255, 255, 255, 255}},
        {tiaTopLeftPointColorTransparent, {255, 255, 255, 255, 0, 255, 255, 255}},
        {tiaInverseLuminance, {0, 0, 0, 0, 235, 0, 195, 255}},
        {tiaInverseLuminanceSqrt, {0, 0, 0, 0, 184, 0, 131, 255}},
    };
    // Top-left transparency keys on texel 4, the first texel of the top row, which holds the key
    // colour, so the white bottom row stays opaque.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Alpha);
        T3DTexture texture(nullptr);
        texture.Image()->Assign(bitmap.get());
        texture.SetMinFilter(miNearest);
        texture.SetImageAlpha(c.Alpha);
        // Binding the handle lets Texels read the uploaded level back.
        GL.glBindTexture(GL_TEXTURE_2D, texture.Handle());
        const std::vector<TRGBA> texels = Texels();
        EXPECT_THAT(Alphas(texels), ElementsAreArray(c.Alphas));
        // Texel 6 is mid, and its colour channels must come through unchanged whatever the alpha
        // mode.
        EXPECT_EQ(texels[6], (TRGBA{30, 60, 90, static_cast<uint8_t>(c.Alphas[6])}));
    }
}

TEST_F(TextureGL, BrightnessAndGammaOfOneLeaveThePixelsAlone)
{
    const auto bitmap = PaintedBitmap(4, 1, [](int X, int) { return PackRGB(30 * X, 200, 17 + X); });
    T3DTexture texture(nullptr);
    texture.Image()->Assign(bitmap.get());
    texture.SetMinFilter(miNearest);
    // Going to 2 and back to 1 checks that values of 1 leave the pixels exactly as painted, green
    // 200 and the one-step blue changes included.
    texture.SetImageBrightness(2);
    texture.SetImageGamma(2);
    texture.SetImageBrightness(1);
    texture.SetImageGamma(1);
    GL.glBindTexture(GL_TEXTURE_2D, texture.Handle());
    EXPECT_THAT(Texels(), ElementsAre(TRGBA{0, 200, 17, 255}, TRGBA{30, 200, 18, 255}, TRGBA{60, 200, 19, 255},
                                      TRGBA{90, 200, 20, 255}));

    // Brightness 2 doubles each channel and clamps it at 255: texel 1, painted (30, 200, 18),
    // comes back as (60, 255, 36).
    texture.SetImageBrightness(2);
    GL.glBindTexture(GL_TEXTURE_2D, texture.Handle());
    EXPECT_EQ(Texels()[1], (TRGBA{60, 255, 36, 255}));
}

// What the texture object is set up with, read back from GL.
TEST_F(TextureGL, FiltersWrapsAndFormatsReachTheTextureObject)
{
    // Each case sets up the texture and then reads one GL parameter back: a level parameter for
    // the internal format and compression, and a texture parameter for filters and wraps.
    struct TCase {
        std::string Name;
        std::function<void(T3DTexture&)> Set;
        GLenum Parameter;
        GLint Value;
    };
    const TCase cases[] = {
        {"min filter", [](T3DTexture& T) { T.SetMinFilter(miNearestMipmapLinear); }, GL_TEXTURE_MIN_FILTER,
         GL_NEAREST_MIPMAP_LINEAR},
        {"default filters", [](T3DTexture&) {}, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
        {"mag filter", [](T3DTexture& T) { T.SetMagFilter(maNearest); }, GL_TEXTURE_MAG_FILTER, GL_NEAREST},
        {"repeat", [](T3DTexture&) {}, GL_TEXTURE_WRAP_S, GL_REPEAT},
        {"vertical repeats T", [](T3DTexture& T) { T.SetTextureWrap(twVertical); }, GL_TEXTURE_WRAP_T, GL_REPEAT},
        {"vertical clamps S", [](T3DTexture& T) { T.SetTextureWrap(twVertical); }, GL_TEXTURE_WRAP_S,
         GL_CLAMP_TO_EDGE},
        {"horizontal clamps T", [](T3DTexture& T) { T.SetTextureWrap(twHorizontal); }, GL_TEXTURE_WRAP_T,
         GL_CLAMP_TO_EDGE},
        {"clamp without edge clamping",
         [](T3DTexture& T) {
             // With neither GL 1.2 nor edge clamping, a texture with no wrap falls back to plain
             // clamping.
             GLCaps.Version1_2 = false;
             GLCaps.EXT_texture_edge_clamp = false;
             T.SetTextureWrap(twNone);
         },
         GL_TEXTURE_WRAP_S, GL_CLAMP},
        {"default format", [](T3DTexture&) {}, GL_TEXTURE_INTERNAL_FORMAT, GL_RGBA8},
        {"RGB", [](T3DTexture& T) { T.SetTextureFormat(tfRGB); }, GL_TEXTURE_INTERNAL_FORMAT, GL_RGB8},
        {"luminance", [](T3DTexture& T) { T.SetTextureFormat(tfLuminance); }, GL_TEXTURE_INTERNAL_FORMAT,
         GL_LUMINANCE8},
        {"alpha", [](T3DTexture& T) { T.SetTextureFormat(tfAlpha); }, GL_TEXTURE_INTERNAL_FORMAT, GL_ALPHA8},
        {"intensity", [](T3DTexture& T) { T.SetTextureFormat(tfIntensity); }, GL_TEXTURE_INTERNAL_FORMAT,
         GL_INTENSITY8},
        {"16-bit RGBA", [](T3DTexture& T) { T.SetTextureFormat(tfRGBA16); }, GL_TEXTURE_INTERNAL_FORMAT, GL_RGBA4},
        {"the process default",
         [](T3DTexture&) { SetDefaultTextureFormat(tfLuminanceAlpha); },
         GL_TEXTURE_INTERNAL_FORMAT, GL_LUMINANCE8_ALPHA8},
        {"compressed", [](T3DTexture& T) { T.SetCompression(tcHighQuality); }, GL_TEXTURE_COMPRESSED, GL_TRUE},
        {"the process default compression", [](T3DTexture&) { SetDefaultTextureCompression(tcStandard); },
         GL_TEXTURE_COMPRESSED, GL_TRUE},
        {"no compression whatever the default",
         [](T3DTexture& T) {
             SetDefaultTextureCompression(tcStandard);
             T.SetCompression(tcNone);
         },
         GL_TEXTURE_COMPRESSED, GL_FALSE},
        {"compression unsupported",
         [](T3DTexture& T) {
             GLCaps.ARB_texture_compression = false;
             T.SetCompression(tcStandard);
         },
         GL_TEXTURE_COMPRESSED, GL_FALSE},
    };
    // The compression cases need the extension present, since some of them switch it off.
    ASSERT_TRUE(GLCaps.ARB_texture_compression);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSavedGLBinding saved;
        T3DTexture texture(nullptr);
        texture.Image()->Assign(SolidBitmap(8, 8, clGray).get());
        c.Set(texture);
        GL.glBindTexture(GL_TEXTURE_2D, texture.Handle());
        // The process defaults are put back right after Handle, where the cases that change them
        // take effect, so they do not reach later cases.
        SetDefaultTextureFormat(tfRGBA);
        SetDefaultTextureCompression(tcNone);
        if (c.Parameter == GL_TEXTURE_INTERNAL_FORMAT || c.Parameter == GL_TEXTURE_COMPRESSED)
            EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, c.Parameter), c.Value);
        else
            EXPECT_EQ(TexParameter(GL_TEXTURE_2D, c.Parameter), c.Value);
        // In these cases only a compressed texture reports a positive required memory size.
        EXPECT_EQ(texture.RequiredMemorySize() > 0, c.Parameter == GL_TEXTURE_COMPRESSED && c.Value == GL_TRUE);
    }
}

TEST_F(TextureGL, WithoutAnySizeTheImageGrowsToPowersOfTwo)
{
    // Without non-power-of-two support, 100 × 60 grows to the next powers of two, 128 × 64, both
    // in the texture's own sizes and in the uploaded level.
    GLCaps.ARB_texture_non_power_of_two = false;
    T3DTexture texture(nullptr);
    texture.Image()->Assign(SolidBitmap(100, 60, clWhite).get());
    GL.glBindTexture(GL_TEXTURE_2D, texture.Handle());
    EXPECT_EQ(texture.TexWidth(), 128);
    EXPECT_EQ(texture.TexHeight(), 64);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 128);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 64);
}

TEST_F(TextureGL, ACubeMapUploadsOnlySixSquareFacesOfOneSize)
{
    ASSERT_TRUE(GLCaps.ARB_texture_cube_map);
    T3DTexture texture(nullptr);
    texture.SetImageClassName("T3DCubeMapImage");
    texture.SetMinFilter(miLinear);
    auto& cube = static_cast<T3DCubeMapImage&>(*texture.Image());
    for (int face = cmfPX; face <= cmfNZ; ++face)
        cube.Picture(static_cast<T3DCubeMapFace>(face))->Assign(SolidBitmap(4, 4, clYellow).get());
    // One 8 × 8 face against five 4 × 4 faces makes the set unusable: nothing is uploaded, so the
    // +X face reports width 0.
    cube.PictureNZ()->Assign(SolidBitmap(8, 8, clYellow).get());
    GL.glBindTexture(GL_TEXTURE_CUBE_MAP, texture.Handle());
    EXPECT_EQ(LevelParameter(GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_WIDTH), 0);

    // With all six faces at 4 × 4, the next Handle uploads every face.
    cube.PictureNZ()->Assign(SolidBitmap(4, 4, clYellow).get());
    GL.glBindTexture(GL_TEXTURE_CUBE_MAP, texture.Handle());
    for (GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X; target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++target)
        EXPECT_EQ(LevelParameter(target, GL_TEXTURE_WIDTH), 4) << target;
}

// A reflecting cube map turns with the object: its texture matrix is the
// object's model-view rotation, loaded transposed.
TEST_F(TextureGL, ACubeMapTurnsWithTheObject)
{
    T3DTexture texture(nullptr);
    texture.SetImageClassName("T3DCubeMapImage");
    auto& cube = static_cast<T3DCubeMapImage&>(*texture.Image());
    for (int face = cmfPX; face <= cmfNZ; ++face)
        cube.Picture(static_cast<T3DCubeMapFace>(face))->Assign(SolidBitmap(4, 4, clYellow).get());
    texture.SetDisabled(false);
    texture.SetMappingMode(tmmCubeMapReflection);
    // A quarter turn about Z with a translation of (5, 6, 7). The expected matrix drops the
    // translation row, so only the rotation, transposed, may reach the texture matrix.
    FRci.ModelViewMatrix = CreateRotationMatrix({0, 0, 1}, 1.5707963f);
    FRci.ModelViewMatrix[3] = {5, 6, 7, 1};
    texture.Apply(FRci);
    EXPECT_TRUE(GL.glIsEnabled(GL_TEXTURE_CUBE_MAP));
    EXPECT_TRUE(GL.glIsEnabled(GL_TEXTURE_GEN_R));
    GLint generation = 0;
    GL.glGetTexGeniv(GL_R, GL_TEXTURE_GEN_MODE, &generation);
    EXPECT_EQ(generation, GL_REFLECTION_MAP);
    TMatrix loaded{};
    GL.glGetFloatv(GL_TEXTURE_MATRIX, &loaded[0].X);
    TMatrix expected = FRci.ModelViewMatrix;
    expected[3] = {0, 0, 0, 1};
    TransposeMatrix(expected);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(loaded[row][column], expected[row][column], 1e-6) << row << ", " << column;

    // Revert switches off the cube map and the generation and leaves an identity texture matrix,
    // checked here through its first row.
    texture.Revert(FRci);
    EXPECT_FALSE(GL.glIsEnabled(GL_TEXTURE_CUBE_MAP));
    EXPECT_FALSE(GL.glIsEnabled(GL_TEXTURE_GEN_R));
    GL.glGetFloatv(GL_TEXTURE_MATRIX, &loaded[0].X);
    EXPECT_EQ(loaded[0].X, 1);
    EXPECT_EQ(loaded[0].Y, 0);
}

// The other cube-map modes: the normal map turns with the object as the
// reflection does; the first light's and the camera's maps turn with the
// light or the camera and then with the object. Every matrix is loaded
// transposed, so GL multiplying by the object's one puts it first.
TEST_F(TextureGL, CubeMapsTurnWithTheirLightOrCamera)
{
    // The object and the light are quarter turns about Z and about X. The light's translation of
    // (1, 2, 3), set below, must be dropped just as the object's is.
    TMatrix object = CreateRotationMatrix({0, 0, 1}, 1.5707963f);
    const TMatrix light = CreateRotationMatrix({1, 0, 0}, 1.5707963f);
    const TVector direction = {1, 0, 0, 0};
    const TVector up = {0, 1, 0, 0};
    const TMatrix camera{{{0, 0, -1, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};   // up x direction, -direction, up
    const auto transposed = [](TMatrix M) {
        TransposeMatrix(M);
        return M;
    };
    struct TCase {
        const char* Name;
        T3DTextureMappingMode Mode;
        bool WithLight;
        GLint Generation;
        TMatrix Expected;
    };
    // With no first-light matrix the light mode loads the identity. The camera mode builds its
    // matrix from CameraDirection and CameraUp, and the light or camera matrix comes after the
    // object's in the product.
    const TCase cases[] = {
        {"normal", tmmCubeMapNormal, false, GL_NORMAL_MAP, transposed(object)},
        {"first light", tmmCubeMapLight0, true, GL_NORMAL_MAP,
         MatrixMultiply(transposed(object), transposed(light))},
        {"first light without a light", tmmCubeMapLight0, false, GL_NORMAL_MAP, IdentityHmgMatrix},
        {"camera", tmmCubeMapCamera, false, GL_REFLECTION_MAP, MatrixMultiply(transposed(object), transposed(camera))},
    };
    T3DTexture texture(nullptr);
    texture.SetImageClassName("T3DCubeMapImage");
    auto& cube = static_cast<T3DCubeMapImage&>(*texture.Image());
    for (int face = cmfPX; face <= cmfNZ; ++face)
        cube.Picture(static_cast<T3DCubeMapFace>(face))->Assign(SolidBitmap(4, 4, clYellow).get());
    texture.SetDisabled(false);
    FRci.ModelViewMatrix = object;
    FRci.ModelViewMatrix[3] = {5, 6, 7, 1};
    FRci.CameraDirection = direction;
    FRci.CameraUp = up;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        texture.SetMappingMode(c.Mode);
        // Cleared on every case, so only the case that asks for a light sees one.
        FRci.FirstLightMatrix.reset();
        if (c.WithLight) {
            FRci.FirstLightMatrix = light;
            (*FRci.FirstLightMatrix)[3] = {1, 2, 3, 1};
        }
        texture.Apply(FRci);
        GLint generation = 0;
        GL.glGetTexGeniv(GL_R, GL_TEXTURE_GEN_MODE, &generation);
        EXPECT_EQ(generation, c.Generation);
        TMatrix loaded{};
        GL.glGetFloatv(GL_TEXTURE_MATRIX, &loaded[0].X);
        for (std::size_t row = 0; row < 4; ++row)
            for (std::size_t column = 0; column < 4; ++column)
                EXPECT_NEAR(loaded[row][column], c.Expected[row][column], 1e-6) << row << ", " << column;
        GLint mode = 0;
        GL.glGetIntegerv(GL_MATRIX_MODE, &mode);
        // Apply must leave the matrix mode at model-view after loading the texture matrix.
        EXPECT_EQ(mode, GL_MODELVIEW);
        texture.Revert(FRci);
        GL.glGetFloatv(GL_TEXTURE_MATRIX, &loaded[0].X);
        EXPECT_EQ(loaded[0].X, 1);
        EXPECT_EQ(loaded[1].X, 0);
    }
}

// Makes Texture an enabled texture that shows Colour everywhere, from a
// 2D image or from a cube map of six faces.
void ShowEverywhere(T3DTexture& Texture, bool CubeMap, TColor Colour)
{
    // Switching the image class is what swaps a 2D image for a cube map or back.
    Texture.SetImageClassName(CubeMap ? "T3DCubeMapImage" : "T3DPersistentImage");
    if (CubeMap) {
        auto& cube = static_cast<T3DCubeMapImage&>(*Texture.Image());
        for (int face = cmfPX; face <= cmfNZ; ++face)
            cube.Picture(static_cast<T3DCubeMapFace>(face))->Assign(SolidBitmap(4, 4, Colour).get());
    } else {
        Texture.Image()->Assign(SolidBitmap(4, 4, Colour).get());
    }
    Texture.SetTextureMode(tmReplace);
    Texture.SetDisabled(false);
}

// A texture drawn as one kind (2D or cube map) that then gets an image of
// the other kind, through its image class or by Assign: GL keeps a texture
// object to the target it was first bound to, so the texture makes a new
// one, and every frame after draws the new image.
TEST_F(TextureGL, AnImageOfTheOtherTargetGetsANewTextureObject)
{
    ASSERT_TRUE(GLCaps.ARB_texture_cube_map);
    // The frame covered by a quad drawn with Texture, its texture
    // coordinates (1, 0.25, 0.25) (a 2D texture samples its (1, 0.25), a
    // cube map its +X face); the middle pixel read back.
    const auto drawnWith = [this](T3DTexture& Texture) {
        // Clears first, so a failed draw cannot pass with the previous frame's colour.
        GL.glClear(GL_COLOR_BUFFER_BIT);
        Texture.Apply(FRci);
        GL.glBegin(GL_QUADS);
        GL.glTexCoord3f(1, 0.25f, 0.25f);
        GL.glVertex2f(-1, -1);
        GL.glVertex2f(1, -1);
        GL.glVertex2f(1, 1);
        GL.glVertex2f(-1, 1);
        GL.glEnd();
        Texture.Revert(FRci);
        TRGBA pixel{};
        // The middle pixel of the frame lies inside the quad, which spans the whole frame.
        GL.glReadPixels(FrameSize / 2, FrameSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    };
    constexpr TRGBA red = {255, 0, 0, 255};
    constexpr TRGBA green = {0, 255, 0, 255};
    struct TCase {
        const char* Name;
        bool FromCubeMap;
        bool ByAssign;
    };
    const TCase cases[] = {
        {"2D to cube map", false, false},
        {"cube map to 2D", true, false},
        {"2D to cube map by Assign", false, true},
        {"cube map to 2D by Assign", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        T3DTexture texture(nullptr);
        ShowEverywhere(texture, c.FromCubeMap, clRed);
        EXPECT_EQ(drawnWith(texture), red);
        // Kept so the test can check afterwards that the first texture object is either gone or
        // the one still in use.
        const GLuint first = texture.Handle();
        if (c.ByAssign) {
            T3DTexture other(nullptr);
            ShowEverywhere(other, !c.FromCubeMap, clLime);
            texture.Assign(&other);
        } else {
            ShowEverywhere(texture, !c.FromCubeMap, clLime);
        }
        // Two frames: the first draw after the switch must already show the new image, and the
        // second must keep doing so without a GL error.
        for (int frame = 0; frame < 2; ++frame) {
            TRGBA drawn{};
            EXPECT_NO_THROW(drawn = drawnWith(texture)) << frame;
            EXPECT_EQ(drawn, green) << frame;
            EXPECT_EQ(GL.glGetError(), GLenum(GL_NO_ERROR)) << frame;
        }
        EXPECT_FALSE(GL.glIsTexture(first) && first != texture.Handle()) << "the first texture object is freed";
    }
}

// The lamps' texture: a persistent image, enabled, alpha from luminance,
// modulating the lit colour.
TEST_F(TextureGL, ApplyBindsSetsTheEnvironmentAndRevertSwitchesOff)
{
    T3DMaterial material(nullptr);
    T3DTexture& texture = *material.Texture();
    texture.Image()->Assign(SolidBitmap(8, 8, clWhite).get());
    texture.SetDisabled(false);
    texture.SetImageAlpha(tiaLuminance);
    texture.SetTextureMode(tmModulate);
    // Applying an enabled material binds its 2D texture, sets the environment mode from the
    // texture mode, and leaves texture generation off for the default mapping.
    material.Apply(FRci);
    EXPECT_TRUE(GL.glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    GL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture.Handle());
    GLint mode = 0;
    GL.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    EXPECT_FALSE(GL.glIsEnabled(GL_TEXTURE_GEN_S));
    // Only texture coordinate unit 0 is in use, so the mask is 1.
    EXPECT_EQ(GetTexCoordUnitMask(), 1);
    material.Revert(FRci);
    EXPECT_FALSE(GL.glIsEnabled(GL_TEXTURE_2D));

    // Object-linear mapping turns on generation for S and T and loads MappingSCoordinates as the S
    // plane; the env colour reaches GL as well.
    texture.SetMappingMode(tmmObjectLinear);
    texture.MappingSCoordinates()->AssignVector(0, 2, 0, 1);
    texture.EnvColor()->SetColor({0.25f, 0.5f, 0.75f, 1});
    material.Apply(FRci);
    EXPECT_TRUE(GL.glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(GL.glIsEnabled(GL_TEXTURE_GEN_T));
    GLint generation = 0;
    GL.glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &generation);
    EXPECT_EQ(generation, GL_OBJECT_LINEAR);
    std::array<GLfloat, 4> plane{};
    GL.glGetTexGenfv(GL_S, GL_OBJECT_PLANE, plane.data());
    EXPECT_EQ(plane, (std::array<GLfloat, 4>{0, 2, 0, 1}));
    std::array<GLfloat, 4> envColor{};
    GL.glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColor.data());
    EXPECT_EQ(envColor, (std::array<GLfloat, 4>{0.25f, 0.5f, 0.75f, 1}));
    material.Revert(FRci);
    // Revert switches generation off again along with the 2D texture.
    EXPECT_FALSE(GL.glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(GL.glIsEnabled(GL_TEXTURE_2D));
}

} // namespace
