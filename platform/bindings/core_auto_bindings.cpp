#include "platform/bindings/auto_bindings.h"

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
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

void Node_removeChild(Node* self, Node* child) { self->removeChild(child); }
unsigned int Ref_getReferenceCount(Ref* self) { return self->getReferenceCount(); }

const bindings::Module& core_module() {
    static const bindings::Module module = [] {
        bindings::Module m("cc", "lua_engine");
        m.add<Ref>("cc.Ref", "", {
            method<&Ref_getReferenceCount>("getReferenceCount"),
        });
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
        });
        m.add<Scene>("cc.Scene", "cc.Node", {function<&Scene::create>("create")});
        m.add<Layer>("cc.Layer", "cc.Node", {function<&Layer::create>("create")});
        m.add<Sprite>("cc.Sprite", "cc.Node", {
            function<&Sprite::create>("create"),
            method<&Sprite::setBlendFunc>("setBlendFunc"),
            method<&Sprite::getBlendFunc>("getBlendFunc"),
        });
        m.add<Touch>("cc.Touch", "cc.Ref", {
            method<&Touch::getID>("getId"),
            method<&Touch::getLocation>("getLocation"),
            method<&Touch::getPreviousLocation>("getPreviousLocation"),
            method<&Touch::getStartLocation>("getStartLocation"),
            method<&Touch::getDelta>("getDelta"),
            method<&Touch::getLocationInView>("getLocationInView"),
        });
        m.add<Director>("cc.Director", "", {
            function<&Director::getInstance>("getInstance"),
            method<&Director::getRunningScene>("getRunningScene"),
            method<&Director::runWithScene>("runWithScene"),
            method<&Director::replaceScene>("replaceScene"),
            method<&Director::getScheduler>("getScheduler"),
            method<&Director::getEventDispatcher>("getEventDispatcher"),
            method<&Director::getAnimationInterval>("getAnimationInterval"),
            method<&Director::setAnimationInterval>("setAnimationInterval"),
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
        m.add<FileUtils>("cc.FileUtils", "", {
            function<&FileUtils::getInstance>("getInstance"),
            method<&FileUtils::fullPathForFilename>("fullPathForFilename"),
            method<&FileUtils::isFileExist>("isFileExist"),
            method<&FileUtils::isDirectoryExist>("isDirectoryExist"),
            method<&FileUtils::getWritablePath>("getWritablePath"),
            method<&FileUtils::getStringFromFile>("getStringFromFile"),
        });
        return m;
    }();
    return module;
}

}  // namespace

int register_core_auto_bindings(lua_State* L) {
    core_module().registerInto(L);
    return 1;
}
