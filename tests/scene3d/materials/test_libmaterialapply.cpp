// Drawing with a library material in a real context: its shader before,
// after or instead of its material, its texture matrix and its second
// texture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scene3d/base/coordinates.h"
#include "scene3d/materials/libmaterial.h"
#include "scene3d/materials/material.h"
#include "scene3d/materials/materiallibrary.h"
#include "scene3d/opengl/glcapabilities.h"
#include "scene3d/textures/texture.h"
#include "scene3d/textures/textureimage.h"
#include "tests/scene3d/materials/shadertesting.h"
#include "tests/scene3d/textures/texturetesting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// TextureInContext supplies the live context, the render context FRci and the state cache FCache
// used below.
class LibMaterialApply : public TextureInContext {
protected:
    // The library holds one material, Glass, which blends additively and turns lighting off.
    // FMaterial links to it by name. Lighting starts enabled in the cache so that each test can
    // see Glass switch it off and Revert switch it back on.
    void SetUp() override
    {
        TextureInContext::SetUp();
        FGlass = FLibrary.Materials()->Add();
        FGlass->SetName("Glass");
        FGlass->Material()->SetBlendingMode(bmAdditive);
        FGlass->Material()->SetMaterialOptions({moNoLighting});
        FMaterial.SetMaterialLibrary(&FLibrary);
        FMaterial.SetLibMaterialName("Glass");
        FCache.Enable(ccLighting);
    }

    // Returns the first entry of the unit's texture matrix, the X scale when the matrix only
    // scales and offsets. Unit 0 is made active again afterwards so later calls act on the default
    // unit.
    static GLfloat TextureMatrixScale(int Unit)
    {
        GL.glActiveTextureARB(GL_TEXTURE0 + Unit);
        std::array<GLfloat, 16> matrix{};
        GL.glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
        GL.glActiveTextureARB(GL_TEXTURE0);
        return matrix[0];
    }
    // Switches back to unit 0 for the same reason as TextureMatrixScale.
    static bool TexturingOn(int Unit)
    {
        GL.glActiveTextureARB(GL_TEXTURE0 + Unit);
        const bool on = GL.glIsEnabled(GL_TEXTURE_2D);
        GL.glActiveTextureARB(GL_TEXTURE0);
        return on;
    }

    T3DMaterialLibrary FLibrary{nullptr};
    T3DLibMaterial* FGlass = nullptr;
    T3DMaterial FMaterial{nullptr};
};

// A linked material draws with the library material's settings, not its
// own.
TEST_F(LibMaterialApply, TheLinkedMaterialDrawsWithTheLibrarysSettings)
{
    // FMaterial's own blending mode is opaque, but blending still comes on because Glass's
    // additive mode is the one applied.
    FMaterial.SetBlendingMode(bmOpaque);
    FMaterial.Apply(FRci);
    EXPECT_TRUE(GL.glIsEnabled(GL_BLEND));
    EXPECT_FALSE(FCache.IsEnabled(ccLighting));
    EXPECT_TRUE(FGlass->Applied());
    // Revert returns false when no further pass is wanted, and Glass is then no longer marked
    // applied.
    EXPECT_FALSE(FMaterial.Revert(FRci));
    EXPECT_TRUE(FCache.IsEnabled(ccLighting));
    EXPECT_FALSE(FGlass->Applied());
}

// The shader runs before, after or instead of the material (which blends
// and holds lighting off), for as many passes as it asks.
TEST_F(LibMaterialApply, TheShaderRunsWhereItsStyleSays)
{
    struct TCase {
        T3DShaderStyle Style;
        std::vector<std::string> Log;
    };
    const TCase cases[] = {
        {shsBeforeMaterial, {"initialise", "apply", "unapply"}},
        {shsAfterMaterial, {"initialise", "apply over the material", "unapply over the material"}},
        {shsReplaceMaterial, {"initialise", "apply", "unapply"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Style);
        std::vector<std::string> log;
        TLoggingShader shader(nullptr, c.Style, log);
        FGlass->SetShader(&shader);
        // Blending is switched off before each Apply, so the blend state shows whether the
        // material part ran.
        FCache.Disable(ccBlend);
        FMaterial.Apply(FRci);
        // Replacing the material skips its blending, so blend stays off only for that style.
        EXPECT_EQ(FCache.IsEnabled(ccBlend), c.Style != shsReplaceMaterial);
        EXPECT_FALSE(FMaterial.Revert(FRci));
        EXPECT_THAT(log, ElementsAreArray(c.Log));
        EXPECT_TRUE(FCache.IsEnabled(ccLighting));
        // The shader lives on the loop's stack, so Glass lets go of it before it is destroyed.
        FGlass->SetShader(nullptr);
    }
}

TEST_F(LibMaterialApply, AShaderAsksForMorePassesOverTheMaterial)
{
    std::vector<std::string> log;
    // The shader asks for 2 passes.
    TLoggingShader shader(nullptr, shsAfterMaterial, log, 2);
    FGlass->SetShader(&shader);
    FMaterial.Apply(FRci);
    // The first Revert returns true for the second pass: Glass stays applied and lighting stays
    // off until the final Revert.
    EXPECT_TRUE(FMaterial.Revert(FRci));
    EXPECT_TRUE(FGlass->Applied());
    EXPECT_FALSE(FCache.IsEnabled(ccLighting));
    EXPECT_FALSE(FMaterial.Revert(FRci));
    EXPECT_FALSE(FGlass->Applied());
    EXPECT_TRUE(FCache.IsEnabled(ccLighting));
    // Only one apply is logged for two unapplies: the second pass reuses the state of the first.
    EXPECT_THAT(log, ElementsAre("initialise", "apply over the material", "unapply over the material",
                                 "unapply over the material"));
    FGlass->SetShader(nullptr);
}

// The second texture goes to unit 1 with its own library material's
// matrix; texture coordinates go to both units while neither texture makes
// its own.
TEST_F(LibMaterialApply, TheSecondTextureTakesUnitOne)
{
    ASSERT_TRUE(GLCaps.ARB_multitexture);
    T3DLibMaterial& detail = *FLibrary.Materials()->Add();
    detail.SetName("Detail");
    for (T3DLibMaterial* libMaterial : {FGlass, &detail}) {
        T3DTexture& texture = *libMaterial->Material()->Texture();
        // Both materials get a 4×4 white image and an enabled texture, so that each can bind.
        texture.Image()->Assign(SolidBitmap(4, 4, clWhite).get());
        texture.SetDisabled(false);
    }
    // The X scales 2 and 5 tell apart which library material's matrix reached which unit.
    FGlass->TextureScale()->SetX(2);
    detail.TextureScale()->SetX(5);
    FGlass->SetTexture2Name("Detail");

    FMaterial.Apply(FRci);
    EXPECT_TRUE(TexturingOn(0));
    EXPECT_TRUE(TexturingOn(1));
    GL.glActiveTextureARB(GL_TEXTURE1);
    GLint bound = 0;
    GL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GL.glActiveTextureARB(GL_TEXTURE0);
    // Unit 1 must hold Detail's texture object, not Glass's.
    EXPECT_EQ(static_cast<GLuint>(bound), detail.Material()->Texture()->Handle());
    EXPECT_EQ(TextureMatrixScale(0), 2);
    EXPECT_EQ(TextureMatrixScale(1), 5);
    // Bit 0 and bit 1 stand for texture coordinates sent to units 0 and 1.
    EXPECT_EQ(GetTexCoordUnitMask(), 0b11);
    // Detail lists Glass as its user once Glass has used it as second texture.
    EXPECT_THAT(detail.Users(), ElementsAre(FGlass));

    FMaterial.Revert(FRci);
    EXPECT_FALSE(TexturingOn(0));
    EXPECT_FALSE(TexturingOn(1));
    // Revert turns texturing off on both units and restores identity matrices (scale 1), leaving
    // coordinates for unit 0 only.
    EXPECT_EQ(TextureMatrixScale(0), 1);
    EXPECT_EQ(TextureMatrixScale(1), 1);
    EXPECT_EQ(GetTexCoordUnitMask(), 1);

    // A sphere-mapped second texture takes unit 1 out of the coordinate mask.
    detail.Material()->Texture()->SetMappingMode(tmmSphere);
    FMaterial.Apply(FRci);
    EXPECT_EQ(GetTexCoordUnitMask(), 1);
    FMaterial.Revert(FRci);

    // An unknown name does not stay set: Apply leaves Texture2Name empty and unit 1 untextured.
    FGlass->SetTexture2Name("Unknown");
    FMaterial.Apply(FRci);
    EXPECT_EQ(FGlass->Texture2Name(), "");
    EXPECT_FALSE(TexturingOn(1));
    FMaterial.Revert(FRci);
}

// Only a library material whose Apply sets nothing that depends on the
// object drawn, in one pass, may stay applied from one object to the next.
TEST_F(LibMaterialApply, OnlyAMaterialThatSetsNothingPerObjectCanStayApplied)
{
    struct TCase {
        const char* Name;
        bool TextureOn;
        T3DTextureMappingMode Mapping;
        bool Shader;
        const char* Texture2Name;
        bool CanStay;
    };
    const std::array<TCase, 8> cases = {{
        {"plain", false, tmmUser, false, "", true},
        {"texture", true, tmmUser, false, "", true},
        {"sphere-mapped texture", true, tmmSphere, false, "", true},
        {"eye-linear texture", true, tmmEyeLinear, false, "", false},
        {"eye-linear texture switched off", false, tmmEyeLinear, false, "", true},
        {"cube-map reflection", true, tmmCubeMapReflection, false, "", false},
        {"shader", false, tmmUser, true, "", false},
        {"second texture", false, tmmUser, false, "Glass", false},
    }};
    // One log serves every case, because no shader is ever applied here.
    std::vector<std::string> log;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        T3DLibMaterial* material = FLibrary.Materials()->Add();
        // A disabled texture does not count against staying applied, whatever its mapping: compare
        // the eye-linear cases.
        material->Material()->Texture()->SetDisabled(!c.TextureOn);
        material->Material()->Texture()->SetMappingMode(c.Mapping);
        material->SetTexture2Name(c.Texture2Name);
        // A shader is built in every case, but only attached when the case asks for one, and it is
        // detached before the next iteration destroys it.
        TLoggingShader shader(nullptr, shsAfterMaterial, log);
        if (c.Shader)
            material->SetShader(&shader);
        EXPECT_EQ(material->CanStayApplied(), c.CanStay);
        material->SetShader(nullptr);
    }
}

} // namespace
