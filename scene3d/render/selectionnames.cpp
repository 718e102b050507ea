/*
 * Maps scene objects to 1-based OpenGL selection names and back, blanking forgotten entries.
 */
#include "scene3d/render/selectionnames.h"

#include <algorithm>

GLuint T3DSelectionNames::NameOf(T3DBaseSceneObject* Object)
{
    FObjects.push_back(Object);
    return static_cast<GLuint>(FObjects.size());
}

T3DBaseSceneObject* T3DSelectionNames::ObjectOf(GLuint Name) const
{
    if (Name == 0 || Name > FObjects.size())
        return nullptr;
    return FObjects[Name - 1];
}

void T3DSelectionNames::Forget(const T3DBaseSceneObject* Object)
{
    // Entries are set to nullptr, not erased, so every later name keeps its index.
    std::replace_if(
        FObjects.begin(), FObjects.end(), [Object](const T3DBaseSceneObject* Entry) { return Entry == Object; },
        nullptr);
}
