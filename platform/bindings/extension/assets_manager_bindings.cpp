/*
 * Builds the Lua class tables for the two asset managers, with the manifest, event and listener
 * that go with the second. AssetsManagerEx hands out its local and remote manifests, and an event
 * leads back to its manager through getAssetsManagerEx. The extern declarations in
 * extension_classes.h give these const tables external linkage; without that include they would be
 * local to this file and the module's list could not link to them.
 */
#include "engine/extension/AssetsManager.h"
#include "engine/extension/AssetsManagerEx.h"
#include "engine/extension/Manifest.h"
#include "platform/bindings/extension/extension_classes.h"

namespace bindings::extension {

using namespace engine::extension;

namespace {
// Bound with method<> although it is a free function: the first parameter stands for the object.
// The cast gives scripts a plain int. The event is dereferenced unchecked, so it must not be null.
int EventAssetsManagerEx_getEventCode(EventAssetsManagerEx* event) { return static_cast<int>(event->getEventCode()); }
}  // namespace

// The delegate and the listener's create are hand-written: they take Lua functions.
const Class assets_manager_class = declare<AssetsManager>("cc.AssetsManager", "cc.Node", {
    function<&AssetsManager::create>("create"),
    method<overload<void (AssetsManager::*)()>(&AssetsManager::update)>("update"),
    method<&AssetsManager::getVersion>("getVersion"),
    method<&AssetsManager::getStoragePath>("getStoragePath"),
    method<&AssetsManager::setUserObject>("setUserObject"),
});

// Binds getters only; among these tables, a script gets a manifest from AssetsManagerEx.
const Class manifest_class = declare<Manifest>("cc.Manifest", "cc.Ref", {
    method<&Manifest::isLoaded>("isLoaded"),
    method<&Manifest::getVersion>("getVersion"),
    method<&Manifest::getPackageUrl>("getPackageUrl"),
});

const Class assets_manager_ex_class = declare<AssetsManagerEx>("cc.AssetsManagerEx", "cc.Ref", {
    function<&AssetsManagerEx::create>("create"),
    method<&AssetsManagerEx::update>("update"),
    method<&AssetsManagerEx::getLocalManifest>("getLocalManifest"),
    method<&AssetsManagerEx::getRemoteManifest>("getRemoteManifest"),
    method<&AssetsManagerEx::getStoragePath>("getStoragePath"),
});

const Class event_assets_manager_ex_class = declare<EventAssetsManagerEx>("cc.EventAssetsManagerEx", "cc.EventCustom", {
    method<&EventAssetsManagerEx_getEventCode>("getEventCode"),
    method<&EventAssetsManagerEx::getPercent>("getPercent"),
    method<&EventAssetsManagerEx::getAssetId>("getAssetId"),
    method<&EventAssetsManagerEx::getAssetsManagerEx>("getAssetsManagerEx"),
});

// Binds no members here, but still ties the type to its Lua name and base.
const Class event_listener_assets_manager_ex_class =
    declare<EventListenerAssetsManagerEx>("cc.EventListenerAssetsManagerEx", "cc.EventListenerCustom", {});

}  // namespace bindings::extension
