// Every UI component's fields round-trip: a fixture with every field off its default is read, written
// back key by key equal to the fixture, and read into a fresh component and written again byte for byte.
// Object references write as null outside a scene file's reference context.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Fixture {
    const char* type;
    const char* json;
};

const std::vector<Fixture> kFixtures = {
    {"Engine::RectTransform",
     R"({"localPosition":{"x":1,"y":2,"z":3},"localRotation":{"x":0,"y":0,"z":0.6,"w":0.8},)"
     R"("localScale":{"x":2,"y":2,"z":1},"anchorMin":{"x":0.25,"y":0},"anchorMax":{"x":0.75,"y":1},)"
     R"("anchoredPosition":{"x":-5,"y":7.5},"sizeDelta":{"x":-20,"y":40},"pivot":{"x":0,"y":1}})"},
    {"Engine::Canvas", R"({"sortingOrder":4,"overrideSorting":true,"matchWidthOrHeight":0.5,)"
                       R"("referenceResolution":{"x":1280,"y":720},"additionalShaderChannels":3})"},
    {"Engine::GraphicRaycaster", R"({})"},
    {"Engine::CanvasGroup",
     R"({"alpha":0.5,"interactable":false,"blocksRaycasts":false,"ignoreParentGroups":true})"},
    {"Engine::Image",
     R"({"color":{"r":1,"g":0.5,"b":0.25,"a":0.75},"raycastTarget":false,"sprite":null,"imageType":3,)"
     R"("fillMethod":1,"fillOrigin":2,"fillClockwise":false,"fillAmount":0.25,"preserveAspect":true,"fillCenter":false})"},
    {"Engine::RawImage", R"({"color":{"r":0,"g":0,"b":0,"a":1},"raycastTarget":false,"texture":null,)"
                         R"("uvRect":{"x":0.5,"y":0,"width":0.5,"height":1}})"},
    {"Engine::Text",
     R"({"color":{"r":0,"g":1,"b":0,"a":1},"raycastTarget":false,"text":"<size=85%>K</size>",)"
     R"("fontSize":24,"alignment":4,"richText":false,"font":"Fonts/Title","shrinkToFit":true})"},
    {"Engine::Button", R"({"interactable":false})"},
    {"Engine::Slider",
     R"({"interactable":false,"fillRect":null,"handleRect":null,"direction":2,"minValue":1,)"
     R"("maxValue":100,"wholeNumbers":true,"value":42})"},
    {"Engine::Dropdown", R"({"interactable":false,"captionText":null,"options":["Low","High"],"value":1,)"
                         R"("itemHeight":40,"itemFontSize":20,"itemColor":{"r":0,"g":0,"b":0.5,"a":1},)"
                         R"("itemTextColor":{"r":1,"g":1,"b":0,"a":1}})"},
    {"Engine::ScrollView", R"({"content":null,"viewport":null,"horizontal":false,"vertical":false,)"
                           R"("movementType":2,"elasticity":0.25,"inertia":false,"decelerationRate":0.5})"},
    {"Engine::InputField", R"({"interactable":false,"textComponent":null,"placeholder":null,"text":"Bob",)"
                           R"("characterLimit":12})"},
    {"Engine::OnScreenJoystick", R"({"handle":null,"movementRange":150})"},
    {"Engine::UiHighlightEffect", R"({"color":{"r":1,"g":0,"b":0,"a":0.25},"speed":2,"width":0.5})"},
    {"Engine::LayoutElement", R"({"ignoreLayout":true,"minWidth":10,"minHeight":20,"preferredWidth":30,)"
                              R"("preferredHeight":40,"flexibleWidth":1,"flexibleHeight":2})"},
    {"Engine::HorizontalLayoutGroup",
     R"({"padding":{"left":1,"right":2,"top":3,"bottom":4},"spacing":8,"childAlignment":4,"childControlWidth":true,)"
     R"("childControlHeight":true,"childForceExpandWidth":true,"childForceExpandHeight":true,"reverseArrangement":true})"},
    {"Engine::VerticalLayoutGroup",
     R"({"padding":{"left":5,"right":6,"top":7,"bottom":8},"spacing":2,"childAlignment":8,"childControlWidth":true,)"
     R"("childControlHeight":false,"childForceExpandWidth":false,"childForceExpandHeight":true,"reverseArrangement":false})"},
    {"Engine::GridLayoutGroup",
     R"({"padding":{"left":1,"right":1,"top":1,"bottom":1},"cellSize":{"x":64,"y":32},)"
     R"("spacing":{"x":4,"y":2},"childAlignment":1,"constraint":2,"constraintCount":3})"},
    {"Engine::ContentSizeFitter", R"({"horizontalFit":1,"verticalFit":2})"},
};

}  // namespace

class UiFields : public WorldTest {
protected:
    std::string ReadAndWrite(const Engine::ComponentType& type, const Engine::JsonValue& in) {
        Engine::SceneObject* o = Engine::SceneObject::Create(type.simpleName);
        o->SetActive(false);  // no lifecycle: only the fields matter here
        Engine::Component* c = o->AddComponent(type.create());
        std::string error;
        EXPECT_TRUE(type.readFields(in, *c, nullptr, error)) << type.simpleName << ": " << error;
        Engine::JsonValue out;
        type.writeFields(*c, out, nullptr);
        return Engine::JsonWrite(out);
    }
};

TEST_F(UiFields, EveryComponentRoundTripsKeyByKeyAndByteForByte) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.type);
        const Engine::ComponentType* type = Engine::TypeRegistry::Find(f.type);
        ASSERT_NE(type, nullptr) << " is not registered";
        ASSERT_TRUE(type->create && type->readFields && type->writeFields);
        Engine::JsonParseResult fixture = Engine::JsonParse(f.json);
        ASSERT_TRUE(fixture.ok) << fixture.error;

        const std::string first = ReadAndWrite(*type, fixture.value);
        Engine::JsonParseResult written = Engine::JsonParse(first);
        ASSERT_TRUE(written.ok);
        ASSERT_EQ(written.value.Size(), fixture.value.Size()) << first;
        for (size_t i = 0; i < fixture.value.Size(); ++i) {
            EXPECT_EQ(written.value.KeyAt(i), fixture.value.KeyAt(i));
            EXPECT_TRUE(written.value.At(i) == fixture.value.At(i))
                << fixture.value.KeyAt(i) << ": " << Engine::JsonWrite(written.value.At(i));
        }
        EXPECT_EQ(ReadAndWrite(*type, written.value), first);
    }
}
