// Drawing with a library material: its shader, its material, its texture
// matrix and its second texture.
#include "scene3d/materials/libmaterial.h"
#include "scene3d/materials/material.h"
#include "scene3d/materials/shader.h"
#include "scene3d/opengl/glcapabilities.h"
#include "scene3d/opengl/multitexgl.h"
#include "scene3d/render/rendercontextinfo.h"
#include "scene3d/state/statecache.h"
#include "scene3d/textures/texture.h"

namespace {

// A texture counts only when the material has one and it is not disabled; the helpers below build
// on this.
bool TextureEnabled(const T3DMaterial& Material)
{
    return Material.HasTexture() && !Material.Texture()->Disabled();
}

bool GeneratesCoordinates(const T3DMaterial& Material)
{
    // Any enabled texture whose mapping mode is not tmmUser counts.
    return TextureEnabled(Material) && Material.Texture()->MappingMode() != tmmUser;
}

bool FollowsModelView(T3DTextureMappingMode Mode)
{
    // Only user, object-linear and sphere mapping are treated as not following the model-view
    // matrix.
    return Mode != tmmUser && Mode != tmmObjectLinear && Mode != tmmSphere;
}

} // namespace

bool T3DLibMaterial::CanStayApplied() const
{
    // A shader, a second texture, extra textures or a link to another library material each rule
    // it out.
    if (FShader || !FTexture2Name.empty() || FMaterial->HasTextureEx() || FMaterial->LibMaterial())
        return false;
    return !TextureEnabled(*FMaterial) || !FollowsModelView(FMaterial->Texture()->MappingMode());
}

void T3DLibMaterial::Apply(TRenderContextInfo& Rci)
{
    // Without a shader, the style acts as after-material, so only the material is applied.
    const T3DShaderStyle style = FShader ? FShader->ShaderStyle() : shsAfterMaterial;
    if (FShader && style != shsAfterMaterial)
        FShader->Apply(Rci, this);
    // A replace-material shader skips the material, the texture matrix and the second texture.
    if (style != shsReplaceMaterial) {
        ApplyMaterialAndTextures(Rci);
        if (FShader && style == shsAfterMaterial)
            FShader->Apply(Rci, this);
    }
    // Applied stays true until each Apply has been matched by a completed UnApply.
    ++FApplyCount;
}

// ARB_multitexture has at least two texture units, so the second texture
// always has its unit.
void T3DLibMaterial::ApplyMaterialAndTextures(TRenderContextInfo& Rci)
{
    FMaterial->Apply(Rci);
    // UnApply resets the texture matrix under the same test.
    if (!TextureMatrixIsIdentity() && TextureEnabled(*FMaterial))
        Rci.StateCache->SetTextureMatrix(TextureMatrix());
    // Cleared first, so Revert only undoes a second texture that this call applied.
    FTexture2Applied = false;
    if (FTexture2Name.empty() || !GLCaps.ARB_multitexture)
        return;
    T3DLibMaterial* second = Texture2LibMaterial();
    if (!second || !TextureEnabled(*second->FMaterial))
        return;
    second->FMaterial->Texture()->ApplyAsUnit(Rci, 1, second);
    FTexture2Applied = true;
    // When either texture has a mode other than tmmUser, SetTexCoordMain is used, otherwise
    // SetTexCoordDual; Revert always goes back to SetTexCoordMain.
    if (GeneratesCoordinates(*FMaterial) || GeneratesCoordinates(*second->FMaterial))
        SetTexCoordMain();
    else
        SetTexCoordDual();
}

// A shader that runs after or instead of the material and asks for another
// pass keeps the material applied for it.
bool T3DLibMaterial::UnApply(TRenderContextInfo& Rci)
{
    const T3DShaderStyle style = FShader ? FShader->ShaderStyle() : shsAfterMaterial;
    bool again = false;
    // After-material and replace-material shaders are undone first, mirroring Apply.
    if (FShader && style != shsBeforeMaterial)
        again = FShader->UnApply(Rci);
    // When the shader asks for another pass, the material is not reverted and stays applied for
    // it.
    if (!again && style != shsReplaceMaterial) {
        RevertMaterialAndTextures(Rci);
        if (FShader && style == shsBeforeMaterial)
            again = FShader->UnApply(Rci);
    }
    // The count drops only when no further pass is asked.
    if (!again)
        --FApplyCount;
    return again;
}

void T3DLibMaterial::RevertMaterialAndTextures(TRenderContextInfo& Rci)
{
    if (FTexture2Applied) {
        FTexture2Applied = false;
        // Unit 1 is reverted through the library material that Apply looked up; the coordinate
        // setting is reset either way.
        if (FTexture2LibMaterial)
            FTexture2LibMaterial->FMaterial->Texture()->RevertUnit(Rci, 1, FTexture2LibMaterial);
        SetTexCoordMain();
    }
    if (!TextureMatrixIsIdentity() && TextureEnabled(*FMaterial))
        Rci.StateCache->ResetTextureMatrix();
    // The material is reverted last, the reverse of Apply.
    FMaterial->Revert(Rci);
}
