// The scene in stored descriptions: what is read inside it belongs to the
// form and refers to the form's components, its children keep a stored
// order, and renames by a description reach the rename hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/reader.h"
#include "platform/ui/forms.h"
#include "scene3d/base/renamehook.h"
#include "scene3d/materials/material.h"
#include "scene3d/materials/materiallibrary.h"
#include "scene3d/objects/cube.h"
#include "scene3d/objects/dummycube.h"
#include "scene3d/objects/proxyobject.h"
#include "scene3d/objects/sprite.h"
#include "scene3d/scene/camera.h"
#include "tests/scene3d/scene/scenetesting.h"

namespace {

// A form with a material library and a cube outside the scene, and an
// empty scene: what a scene's own description refers to.
struct TSceneForm {
    // Call EnsureApplication first: the form is a window.
    TSceneForm()
    {
        Form.SetName("frmScene");
        Library = new T3DMaterialLibrary(&Form);
        Library->SetName("MatLib");
        Box = new T3DCube(&Form);
        Box->SetName("Box");
        Scene = new T3DScene(&Form);
        Scene->SetName("Scene");
    }

    TForm Form{nullptr};
    T3DMaterialLibrary* Library = nullptr;
    T3DCube* Box = nullptr;
    T3DScene* Scene = nullptr;
};

// Puts the rename hook back however the test ends.
struct THeardRenames {
    THeardRenames()
    {
        SetRenameHook([this](TPersistent* Renamed) {
            if (const auto* object = dynamic_cast<const T3DBaseSceneObject*>(Renamed))
                Names.push_back(object->Name());
        });
    }
    ~THeardRenames() { SetRenameHook(nullptr); }
    THeardRenames(const THeardRenames&) = delete;
    THeardRenames& operator=(const THeardRenames&) = delete;

    std::vector<std::string> Names;
};

} // namespace

// A description of the scene alone (as a designer copies it) is read with
// the form as the reader's root: its objects are the form's, and their
// references find the form's components. The root is the scene again after.
TEST(SceneReading, ASceneReadAloneMakesItsObjectsUnderTheFormAndResolvesAgainstIt)
{
    EnsureApplication();
    TSceneForm f;
    const std::string text = "object Scene: T3DScene\n"
                             "  object Copy: T3DProxyObject\n"
                             "    MasterObject = Box\n"
                             "  end\n"
                             "  object Camera1: T3DCamera\n"
                             "  end\n"
                             "  object Sprite: T3DSprite\n"
                             "    Material.MaterialLibrary = MatLib\n"
                             "    Material.LibMaterialName = 'Blue'\n"
                             "  end\n"
                             "end\n";
    TReader reader(text, "scene.dfm");
    reader.ReadRootComponent(*f.Scene);
    EXPECT_EQ(reader.Root(), f.Scene);

    auto* copy = ComponentByName<T3DProxyObject>(f.Form, "Copy");
    auto* sprite = ComponentByName<T3DSprite>(f.Form, "Sprite");
    auto* camera = ComponentByName<T3DCamera>(f.Form, "Camera1");
    for (const TComponent* read : {static_cast<TComponent*>(copy), static_cast<TComponent*>(sprite),
                                   static_cast<TComponent*>(camera)})
        EXPECT_EQ(read->Owner(), &f.Form) << read->Name();
    EXPECT_EQ(copy->MasterObject(), f.Box);
    EXPECT_EQ(sprite->Material()->MaterialLibrary(), f.Library);
    EXPECT_EQ(sprite->Material()->LibMaterialName(), "Blue");
    EXPECT_EQ(ChildNames(*f.Scene->Objects()), "Copy Sprite");
    EXPECT_EQ(camera->Parent(), f.Scene->Cameras());
    EXPECT_FALSE(copy->ComponentState().Contains(csLoading));
}

// A scene without an owner (a description read alone into a new scene)
// keeps the reader's root: its objects are its own.
TEST(SceneReading, ASceneWithoutAnOwnerReadsItsObjectsUnderItself)
{
    TReader reader("object Scene: T3DScene\n"
                   "  object Lamp: T3DDummyCube\n"
                   "  end\n"
                   "  object Copy: T3DProxyObject [0]\n"
                   "    MasterObject = Lamp\n"
                   "  end\n"
                   "end\n",
                   "alone.dfm");
    const std::unique_ptr<TComponent> root(reader.ReadComponent(nullptr));
    auto* scene = dynamic_cast<T3DScene*>(root.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(reader.Root(), scene);
    auto* lamp = ComponentByName<T3DDummyCube>(*scene, "Lamp");
    EXPECT_EQ(ComponentByName<T3DProxyObject>(*scene, "Copy")->MasterObject(), lamp);
    EXPECT_EQ(ChildNames(*scene->Objects()), "Copy Lamp");
}

// A broken description inside the scene leaves the reader's root as it was
// before the scene, whether the scene is the description's root or inside a
// form's.
TEST(SceneReading, TheReadersRootIsPutBackWhenTheScenesDescriptionBreaks)
{
    struct TCase {
        const char* Label;
        std::string Text;
        bool SceneIsRoot;
    };
    const std::string brokenChild = "object Lamp: T3DDummyCube\n"
                                    "  CubeSize = 'large'\n"
                                    "end\n";
    const TCase cases[] = {
        {"the scene alone", "object Scene: T3DScene\n" + brokenChild + "end\n", true},
        {"the scene in its form", "object frmScene: TForm\nobject Scene: T3DScene\n" + brokenChild + "end\nend\n",
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        EnsureApplication();
    TSceneForm f;
        TReader reader(c.Text, "broken.dfm");
        try {
            if (c.SceneIsRoot)
                reader.ReadRootComponent(*f.Scene);
            else
                reader.ReadRootComponent(f.Form);
            ADD_FAILURE() << "the broken property was read";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find("CubeSize"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(reader.Root(), c.SceneIsRoot ? static_cast<TComponent*>(f.Scene) : &f.Form);
    }
}

// "[n]" puts a child of the scene at n among its siblings as it is read;
// objects and cameras keep their own orders.
TEST(SceneReading, TheScenesChildrenTakeTheStoredOrder)
{
    EnsureApplication();
    TSceneForm f;
    const std::string text = "object frmScene: TForm\n"
                             "  object Scene: T3DScene\n"
                             "    object A: T3DDummyCube\n"
                             "    end\n"
                             "    object B: T3DDummyCube [0]\n"
                             "    end\n"
                             "    object C: T3DDummyCube [1]\n"
                             "    end\n"
                             "    object Cam1: T3DCamera\n"
                             "    end\n"
                             "    object Cam2: T3DCamera [0]\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    ReadComponentFromText(f.Form, text, "order.dfm");
    EXPECT_EQ(ChildNames(*f.Scene->Objects()), "B C A");
    EXPECT_EQ(ChildNames(*f.Scene->Cameras()), "Cam2 Cam1");
}

// The rename hook hears a scene object renamed through a TComponent pointer
// and named by a description being read.
TEST(SceneReading, RenamesThroughTheBaseClassAndByADescriptionReachTheRenameHook)
{
    EnsureApplication();
    TSceneForm f;
    THeardRenames heard;
    TComponent* box = f.Box;
    box->SetName("Crate");
    ReadComponentFromText(f.Form,
                          "object frmScene: TForm\n"
                          "  object Scene: T3DScene\n"
                          "    object Lamp: T3DDummyCube\n"
                          "    end\n"
                          "  end\n"
                          "end\n",
                          "rename.dfm");
    EXPECT_EQ(heard.Names, (std::vector<std::string>{"Crate", "Lamp"}));
}
