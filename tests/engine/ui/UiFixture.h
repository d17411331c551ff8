#pragma once
// A fresh world with the headless 1920 x 1080 screen, the UI and input systems, helpers that build
// canvases and widgets, and a recorder of pointer events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

// Records every pointer event it gets as "<object>:<kind>" (with the pointer id when not 0).
class PointerRecorder : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<Engine::PointerEventData> events;

    void Note(const char* kind, const Engine::PointerEventData& d) {
        events.push_back(d);
        std::string line = Name() + ":" + kind;
        if (d.pointerId != 0) line += "#" + std::to_string(d.pointerId);
        if (log) log->push_back(line);
    }
    void OnPointerDown(const Engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const Engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const Engine::PointerEventData& d) override { Note("click", d); }
    void OnPointerEnter(const Engine::PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(const Engine::PointerEventData& d) override { Note("exit", d); }
};

// A recorder that also takes drags (a scrolling list, a joystick).
class DragRecorder : public PointerRecorder,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    void OnBeginDrag(const Engine::PointerEventData& d) override { Note("beginDrag", d); }
    void OnDrag(const Engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const Engine::PointerEventData& d) override { Note("endDrag", d); }
};

class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Screen::ResetToHeadless();
        ui = &Engine::UiSystem::Get();
        input = &Engine::InputSystem::Get();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Engine::Screen::ResetToHeadless();
    }

    Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder, bool raycaster = true) {
        Engine::SceneObject* o = Engine::CreateUiObject(name, nullptr);
        auto* c = o->AddComponent<Engine::Canvas>();
        c->SetSortingOrder(sortingOrder);
        if (raycaster) o->AddComponent<Engine::GraphicRaycaster>();
        return c;
    }
    // A rectangle anchored at its parent's lower-left corner, its centre at `center` from that corner.
    Engine::RectTransform* MakeRect(const std::string& name, Engine::SceneObject* parent,
                                    Engine::Vector2 center, Engine::Vector2 size) {
        Engine::RectTransform* r = Engine::EnsureRectTransform(Engine::CreateUiObject(name, parent));
        r->SetPlacement({0, 0}, {0, 0}, center, size);
        return r;
    }
    // A rectangle with a hit-target image and a component T.
    template <class T>
    T* MakeWidget(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 center,
                  Engine::Vector2 size = {100, 100}) {
        Engine::RectTransform* r = MakeRect(name, parent, center, size);
        r->Owner()->AddComponent<Engine::Image>();
        T* t = r->Owner()->AddComponent<T>();
        if constexpr (std::is_base_of_v<PointerRecorder, T>) t->log = &events;
        return t;
    }

    void Touch(int finger, Engine::TouchPhase phase, Engine::Vector2 at) {
        input->QueueTouch(finger, phase, at);
    }
    // Down in one frame, up in the next.
    void Tap(Engine::Vector2 at, int finger = 0) {
        Touch(finger, Engine::TouchPhase::Began, at);
        Frames(1);
        Touch(finger, Engine::TouchPhase::Ended, at);
        Frames(1);
    }

    Engine::UiSystem* ui = nullptr;
    Engine::InputSystem* input = nullptr;
    std::vector<std::string> events;
};
