/*
 * Builds a complete "cc" module in one function and registers it into a Lua state. On the first
 * call core_module() fills the module class by class, each with its script name, its parent's name
 * and its entries; register_core_auto_bindings then hands that one module to every state it is
 * given. Small free functions above it adapt engine calls that cannot be bound as they stand. The
 * class lists here are separate from the tables under core/, so a change to one does not reach the
 * other.
 */
#include "platform/bindings/auto_bindings.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/Component.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "manual/component_lua.h"
#include "platform/bindings/binding_table.h"

namespace {

using namespace engine;
using bindings::function;
using bindings::method;

using AddChild1 = void (Node::*)(Node*);
using AddChild2 = void (Node::*)(Node*, int);
using AddChild3 = void (Node::*)(Node*, int, int);
using AddChildNamed = void (Node::*)(Node*, int, const std::string&);
using SetPositionXY = void (Node::*)(float, float);
using SetPositionVec2 = void (Node::*)(const Vec2&);
using ConstChildren = const Vector<Node*>& (Node::*)() const;
using GetPosition = const Vec2& (Node::*)() const;
using RemoveComponentNamed = bool (Node::*)(const std::string&);
using RemoveComponent = bool (Node::*)(Component*);
using CreateMenuItem = MenuItem* (*)();

// Stands for the call without the second argument. A pointer to Node::removeChild loses the C++
// default, so this function lets the compiler fill it in. It is bound together with the member
// itself: removeChild(child) lands here, and removeChild(child, false) goes to the member.
void Node_removeChild(Node* self, Node* child) { self->removeChild(child); }
// Serves the same purpose for addSearchPath: the path alone comes here and takes the engine's
// default, while a call with both arguments goes to the member.
void FileUtils_addSearchPath(FileUtils* self, const std::string& path) { self->addSearchPath(path); }
// The script constructor: the name as given, no class set-up, autoreleased.
ComponentLua* ComponentLua_new(const std::string& scriptFileName) {
    auto* component = new ComponentLua(scriptFileName);
    // Hands the reference made by new over to the engine's autorelease handling. Nothing else here
    // would release the object, and whoever wants to keep it has to retain it.
    component->autorelease();
    return component;
}
// Fixes the type that scripts get at unsigned int, whatever integer type the engine method
// declares.
unsigned int Ref_getReferenceCount(Ref* self) { return self->getReferenceCount(); }

// Returns the one module of this file, built on first use. Building it inside a function rather
// than as a global keeps the work out of program start-up, so it does not depend on the order in
// which globals in other files are initialised.
const bindings::Module& core_module() {
    // The lambda runs once: C++ guards the set-up of a local static, so even simultaneous first
    // calls build the module a single time, and later calls return the same object.
    static const bindings::Module module = [] {
        bindings::Module m("cc", "lua_engine");
        // Classes are added with a base ahead of those derived from it, because the parent is
        // given by name. Keep that order when adding a class: cc.Menu, for example, must come
        // after cc.Layer, which comes after cc.Node.
        m.add<Ref>("cc.Ref", "", {
            method<&Ref::retain>("retain"),
            method<&Ref::release>("release"),
            method<&Ref_getReferenceCount>("getReferenceCount"),
        });
        // The casts use the aliases at the top of the file to pick one form each of the overloaded
        // members; without them the bare name would be ambiguous. Several forms under one script
        // name are told apart by their arguments: addChild(child, 2, 7) fits the int form and
        // addChild(child, 2, "hud") the string form. For getChildren and getPosition the const
        // forms are bound, which return read-only references.
        m.add<Node>("cc.Node", "cc.Ref", {
            function<&Node::create>("create"),
            method<static_cast<AddChild1>(&Node::addChild), static_cast<AddChild2>(&Node::addChild),
                   static_cast<AddChild3>(&Node::addChild), static_cast<AddChildNamed>(&Node::addChild)>("addChild"),
            method<&Node_removeChild, &Node::removeChild>("removeChild"),
            method<&Node::removeFromParent>("removeFromParent"),
            method<&Node::removeAllChildren>("removeAllChildren"),
            method<static_cast<ConstChildren>(&Node::getChildren)>("getChildren"),
            method<&Node::getChildrenCount>("getChildrenCount"),
            method<&Node::getChildByTag>("getChildByTag"),
            method<&Node::getChildByName>("getChildByName"),
            method<&Node::getParent>("getParent"),
            method<&Node::setTag>("setTag"),
            method<&Node::getTag>("getTag"),
            method<&Node::setName>("setName"),
            method<&Node::getName>("getName"),
            method<&Node::setLocalZOrder>("setLocalZOrder"),
            method<&Node::getLocalZOrder>("getLocalZOrder"),
            method<static_cast<SetPositionVec2>(&Node::setPosition), static_cast<SetPositionXY>(&Node::setPosition)>(
                "setPosition"),
            method<static_cast<GetPosition>(&Node::getPosition)>("getPosition"),
            method<&Node::setContentSize>("setContentSize"),
            method<&Node::getContentSize>("getContentSize"),
            method<&Node::setAnchorPoint>("setAnchorPoint"),
            method<&Node::getAnchorPoint>("getAnchorPoint"),
            method<&Node::getPositionX>("getPositionX"),
            method<&Node::getPositionY>("getPositionY"),
            method<&Node::setPositionX>("setPositionX"),
            method<&Node::setPositionY>("setPositionY"),
            method<&Node::setVisible>("setVisible"),
            method<&Node::isVisible>("isVisible"),
            method<&Node::setScale>("setScale"),
            method<&Node::getScale>("getScale"),
            method<&Node::setRotation>("setRotation"),
            method<&Node::getRotation>("getRotation"),
            method<&Node::isRunning>("isRunning"),
            method<&Node::addComponent>("addComponent"),
            method<static_cast<RemoveComponentNamed>(&Node::removeComponent),
                   static_cast<RemoveComponent>(&Node::removeComponent)>("removeComponent"),
            method<&Node::getComponent>("getComponent"),
            method<&Node::runAction>("runAction"),
            method<&Node::stopAllActions>("stopAllActions"),
            method<&Node::getNumberOfRunningActions>("getNumberOfRunningActions"),
        });
        m.add<Scene>("cc.Scene", "cc.Node", {function<&Scene::create>("create")});
        m.add<Layer>("cc.Layer", "cc.Node", {function<&Layer::create>("create")});
        // Here setBlendFunc binds the engine member through method<>, whereas sprite_bindings.cpp
        // uses a ready-made binding function, so the two entries do not share their argument
        // handling.
        m.add<Sprite>("cc.Sprite", "cc.Node", {
            function<&Sprite::create>("create"),
            method<&Sprite::setBlendFunc>("setBlendFunc"),
            method<&Sprite::getBlendFunc>("getBlendFunc"),
        });
        // The cast selects the create without arguments, so the item is made without a callback
        // from the script.
        m.add<MenuItem>("cc.MenuItem", "cc.Node", {
            function<static_cast<CreateMenuItem>(&MenuItem::create)>("create"),
            method<&MenuItem::activate>("activate"),
            method<&MenuItem::selected>("selected"),
            method<&MenuItem::unselected>("unselected"),
            method<&MenuItem::isSelected>("isSelected"),
            method<&MenuItem::setEnabled>("setEnabled"),
            method<&MenuItem::isEnabled>("isEnabled"),
        });
        // Because the parent is cc.Layer, a menu can be added to a scene and moved with the calls
        // listed for cc.Node.
        m.add<Menu>("cc.Menu", "cc.Layer", {
            function<&Menu::createWithArray>("createWithArray"),
            method<&Menu::setEnabled>("setEnabled"),
            method<&Menu::isEnabled>("isEnabled"),
        });
        // There is no create at this level or in the two classes below; these entries serve
        // actions that already exist, and the derived classes get clone, the tag and the target
        // from here.
        m.add<Action>("cc.Action", "cc.Ref", {
            method<&Action::clone>("clone"),
            method<&Action::isDone>("isDone"),
            method<&Action::getTarget>("getTarget"),
            method<&Action::getTag>("getTag"),
            method<&Action::setTag>("setTag"),
        });
        m.add<FiniteTimeAction>("cc.FiniteTimeAction", "cc.Action", {
            method<&FiniteTimeAction::getDuration>("getDuration"),
            method<&FiniteTimeAction::setDuration>("setDuration"),
        });
        // Adds no entries but keeps the chain of parents whole: cc.CallFunc names it, and through
        // it reaches getDuration in cc.FiniteTimeAction and isDone in cc.Action.
        m.add<ActionInstant>("cc.ActionInstant", "cc.FiniteTimeAction", {});
        m.add<CallFunc>("cc.CallFunc", "cc.ActionInstant", {method<&CallFunc::execute>("execute")});
        // Needs no entry for execute, which it gets from its parent cc.CallFunc.
        m.add<CallFuncN>("cc.CallFuncN", "cc.CallFunc", {});
        m.add<Component>("cc.Component", "cc.Ref", {
            function<&Component::create>("create"),
            method<&Component::setName>("setName"),
            method<&Component::getName>("getName"),
            method<&Component::getOwner>("getOwner"),
            method<&Component::setEnabled>("setEnabled"),
            method<&Component::isEnabled>("isEnabled"),
        });
        // Scripts have two ways to make this component: create runs the engine-side factory, and
        // new runs ComponentLua_new above. The C++ method pushScriptTable appears under another
        // name, getScriptObject, so search for both when changing it. Names, owner and the enabled
        // flag come from cc.Component.
        m.add<ComponentLua>("cc.ComponentLua", "cc.Component", {
            function<&ComponentLua::create>("create"),
            function<&ComponentLua_new>("new"),
            method<&ComponentLua::pushScriptTable>("getScriptObject"),
            method<&ComponentLua::update>("update"),
        });
        // The engine's getID is spelled getId for scripts; the other names match.
        m.add<Touch>("cc.Touch", "cc.Ref", {
            method<&Touch::getID>("getId"),
            method<&Touch::getLocation>("getLocation"),
            method<&Touch::getPreviousLocation>("getPreviousLocation"),
            method<&Touch::getStartLocation>("getStartLocation"),
            method<&Touch::getDelta>("getDelta"),
            method<&Touch::getLocationInView>("getLocationInView"),
        });
        // A script starts from the static getInstance and makes the remaining calls on the object
        // it returns. The scheduler and event dispatcher obtained that way have their entries in
        // the two classes added next.
        m.add<Director>("cc.Director", "", {
            function<&Director::getInstance>("getInstance"),
            method<&Director::getRunningScene>("getRunningScene"),
            method<&Director::runWithScene>("runWithScene"),
            method<&Director::replaceScene>("replaceScene"),
            method<&Director::getScheduler>("getScheduler"),
            method<&Director::getEventDispatcher>("getEventDispatcher"),
            method<&Director::getAnimationInterval>("getAnimationInterval"),
            method<&Director::setAnimationInterval>("setAnimationInterval"),
            method<&Director::setClearColor>("setClearColor"),
            method<&Director::getTotalFrames>("getTotalFrames"),
            method<&Director::getWinSize>("getWinSize"),
            method<&Director::getVisibleSize>("getVisibleSize"),
            method<&Director::getVisibleOrigin>("getVisibleOrigin"),
            method<&Director::convertToGL>("convertToGL"),
            method<&Director::convertToUI>("convertToUI"),
        });
        m.add<Scheduler>("cc.Scheduler", "cc.Ref", {
            method<&Scheduler::getTimeScale>("getTimeScale"),
            method<&Scheduler::setTimeScale>("setTimeScale"),
        });
        // Covers only the enabled flag. The calls that add listeners and dispatch events are in
        // the separate table of event_dispatcher_bindings.cpp.
        m.add<EventDispatcher>("cc.EventDispatcher", "cc.Ref", {
            method<&EventDispatcher::isEnabled>("isEnabled"),
            method<&EventDispatcher::setEnabled>("setEnabled"),
        });
        m.add<Event>("cc.Event", "cc.Ref", {
            method<&Event::getType>("getType"),
            method<&Event::stopPropagation>("stopPropagation"),
            method<&Event::isStopped>("isStopped"),
            method<&Event::getCurrentTarget>("getCurrentTarget"),
        });
        m.add<EventCustom>("cc.EventCustom", "cc.Event", {
            method<&EventCustom::getEventName>("getEventName"),
        });
        m.add<EventTouch>("cc.EventTouch", "cc.Event", {method<&EventTouch::getEventCode>("getEventCode")});
        // An empty list still registers the class under its own name, with the calls of cc.Event
        // available through the parent.
        m.add<EventKeyboard>("cc.EventKeyboard", "cc.Event", {});
        m.add<EventAcceleration>("cc.EventAcceleration", "cc.Event", {});
        m.add<EventMouse>("cc.EventMouse", "cc.Event", {
            method<&EventMouse::getCursorX>("getCursorX"),
            method<&EventMouse::getCursorY>("getCursorY"),
            method<&EventMouse::getScrollX>("getScrollX"),
            method<&EventMouse::getScrollY>("getScrollY"),
            method<&EventMouse::getMouseButton>("getMouseButton"),
        });
        m.add<EventListener>("cc.EventListener", "cc.Ref", {
            method<&EventListener::setEnabled>("setEnabled"),
            method<&EventListener::isEnabled>("isEnabled"),
            method<&EventListener::checkAvailable>("checkAvailable"),
        });
        m.add<EventListenerTouchOneByOne>("cc.EventListenerTouchOneByOne", "cc.EventListener", {
            function<&EventListenerTouchOneByOne::create>("create"),
            method<&EventListenerTouchOneByOne::setSwallowTouches>("setSwallowTouches"),
            method<&EventListenerTouchOneByOne::isSwallowTouches>("isSwallowTouches"),
        });
        m.add<EventListenerTouchAllAtOnce>("cc.EventListenerTouchAllAtOnce", "cc.EventListener", {
            function<&EventListenerTouchAllAtOnce::create>("create"),
        });
        m.add<EventListenerKeyboard>("cc.EventListenerKeyboard", "cc.EventListener", {
            function<&EventListenerKeyboard::create>("create"),
        });
        m.add<EventListenerMouse>("cc.EventListenerMouse", "cc.EventListener", {
            function<&EventListenerMouse::create>("create"),
        });
        // Like the custom listener below, this one adds no create; its objects offer what
        // cc.EventListener lists.
        m.add<EventListenerAcceleration>("cc.EventListenerAcceleration", "cc.EventListener", {});
        m.add<EventListenerCustom>("cc.EventListenerCustom", "cc.EventListener", {});
        // Both entries are static functions, so scripts call them on cc.Device without an object.
        m.add<Device>("cc.Device", "", {
            function<&Device::setAccelerometerEnabled>("setAccelerometerEnabled"),
            function<&Device::setAccelerometerInterval>("setAccelerometerInterval"),
        });
        // addSearchPath pairs the one-argument function above with the engine member, so
        // addSearchPath("res") uses the engine's default and addSearchPath("res", true) passes the
        // flag on.
        m.add<FileUtils>("cc.FileUtils", "", {
            function<&FileUtils::getInstance>("getInstance"),
            method<&FileUtils::getSearchPaths>("getSearchPaths"),
            method<&FileUtils::setSearchPaths>("setSearchPaths"),
            method<&FileUtils_addSearchPath, &FileUtils::addSearchPath>("addSearchPath"),
            method<&FileUtils::fullPathForFilename>("fullPathForFilename"),
            method<&FileUtils::isFileExist>("isFileExist"),
            method<&FileUtils::isDirectoryExist>("isDirectoryExist"),
            method<&FileUtils::getWritablePath>("getWritablePath"),
            method<&FileUtils::getStringFromFile>("getStringFromFile"),
        });
        // The module can be changed only up to this point. The static that receives it is const,
        // so further classes have to be added inside this lambda.
        return m;
    }();
    return module;
}

}  // namespace

// Entry point for the rest of the program: call it once for each Lua state that should see these
// classes. The first call also pays for building the module; later ones, for other states, only
// register it.
int register_core_auto_bindings(lua_State* L) {
    core_module().registerInto(L);
    // A constant, which passes nothing back from registerInto.
    return 1;
}
