// The host's menus and the two listeners that act on them and on dropped
// project folders. Nothing in the player builds them.

#include <cmath>
#include <cstdlib>
#include <vector>

#include <rapidjson/document.h>

#include "app/AppEvent.h"
#include "app/HostDeviceInfo.h"
#include "app/ProjectManifest.h"
#include "app/ScreenPresetTable.h"
#include "app/SimulatorWin.h"
#include "app/UiStringTable.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "lib/runtime/DebugRuntime.h"
#include "player/PlayerMenuItem.h"
#include "player/PlayerMenuServiceProtocol.h"
#include "player/PlayerProtocol.h"

namespace {

constexpr int appendOrder = 9999;

// Compares at most the prefix's length from the start. A text shorter than the prefix simply
// compares unequal, so no length check is needed first.
bool begins_with(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The English name is both the lookup key and the fallback, so a changed title here also needs its
// key changed in the "lang" file.
std::string translated(const std::string& name) {
    return UiStringTable::getInstance()->lookup(HostDeviceInfo::getInstance()->getUiLanguage(), name);
}

}  // namespace

// The ids given to the items are a contract with onMenuEvent(): a click sends the id back as text
// and it is compared there literally or by prefix. Rename an id in both places, or its command
// stops working.
void SimulatorWin::buildMenus() {
    player::PlayerMenuServiceProtocol* menus = player::PlayerProtocol::getInstance()->getMenuBarService();
    auto insert = [menus](const char* menuId, const std::string& title, const char* parent) {
        return menus->insertItem(menuId, title, parent, appendOrder);
    };

    menus->appendItem("FILE_MENU", translated("File"));
    insert("EXIT_MENU", translated("Exit"), "FILE_MENU");

    menus->appendItem("VIEW_MENU", translated("View"));
    const ScreenPresetTable* presets = ScreenPresetTable::getInstance();
    // Direction does not matter to the search: a 960x640 view marks "iPhone 4 (640x960)", index 1.
    // For a size outside the table the result is -1, which equals no `i`, and no preset is
    // checked.
    const int current = presets->findBySize(_launchConfig.getViewSize());
    for (int i = 0; i < presets->count(); ++i) {
        const std::string menuId = "VIEWSIZE_ITEM_MENU_" + std::to_string(i);
        player::PlayerMenuItem* item = insert(menuId.c_str(), presets->at(i).title, "VIEW_MENU");
        if (item && i == current) item->changeChecked(true);
    }
    insert("DIRECTION_MENU_SEP", "-", "VIEW_MENU");
    if (player::PlayerMenuItem* portrait = insert("DIRECTION_PORTRAIT_MENU", translated("Portrait"), "VIEW_MENU"))
        portrait->changeChecked(_launchConfig.isTallView());
    if (player::PlayerMenuItem* landscape = insert("DIRECTION_LANDSCAPE_MENU", translated("Landscape"), "VIEW_MENU"))
        landscape->changeChecked(_launchConfig.isWideView());

    insert("VIEW_SCALE_MENU_SEP", "-", "VIEW_MENU");
    std::vector<player::PlayerMenuItem*> zoomItems;
    for (const char* percent : {"100", "75", "50", "25"}) {
        const std::string menuId = std::string("VIEW_SCALE_MENU_") + percent;
        // A null item is stored too, so that positions keep matching the percentages: 0 is 100 %,
        // 1 is 75 %, 2 is 50 % and 3 is 25 %. The checked index below relies on this.
        zoomItems.push_back(
            insert(menuId.c_str(), translated("Zoom Out") + " (" + percent + "%)", "VIEW_MENU"));
    }
    // Truncated as an integer percentage would be, without overflowing for huge zooms.
    const double zoomPercent = std::trunc(static_cast<double>(_launchConfig.getViewZoom()) * 100);
    // A zoom of 0.5 gives 50 and index 2. A value without an item of its own, such as 0.6, falls
    // back to index 0, the 100 % item.
    const int checkedZoom = zoomPercent == 75 ? 1 : zoomPercent == 50 ? 2 : zoomPercent == 25 ? 3 : 0;
    if (zoomItems[checkedZoom]) zoomItems[checkedZoom]->changeChecked(true);

    menus->appendItem("HELP_MENU", translated("Help"));
    insert("ABOUT_MENUITEM", translated("About"), "HELP_MENU");
    insert("REFRESH_MENU_SEP", "-", "VIEW_MENU");
    insert("REFRESH_MENU", translated("Refresh"), "VIEW_MENU");

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The lambda holds its own copy of `zoomItems`, since the local vector is gone when
    // buildMenus() returns. The items it points to, and this host, must outlive the listener.
    dispatcher->addEventListenerWithFixedPriority(
        engine::EventListenerCustom::create(
            "APP.EVENT", [this, zoomItems](engine::EventCustom* event) { onMenuEvent(event, zoomItems); }),
        1);
    dispatcher->addEventListenerWithFixedPriority(
        engine::EventListenerCustom::create("APP.EVENT.DROP",
                                            [this](engine::EventCustom* event) { onProjectFolderDropped(event); }),
        1);
}

void SimulatorWin::onMenuEvent(engine::EventCustom* event, const std::vector<player::PlayerMenuItem*>& zoomItems) {
    auto* appEvent = dynamic_cast<AppEvent*>(event);
    if (!appEvent) return;
    rapidjson::Document payload;
    // The iterative parser keeps nesting off the call stack, so a deeply nested payload cannot
    // overflow it.
    payload.Parse<rapidjson::kParseIterativeFlag>(appEvent->getPayload().c_str());
    // Checked before the member searches, because FindMember requires an object.
    if (payload.HasParseError() || !payload.IsObject()) return;
    const auto name = payload.FindMember("name");
    const auto data = payload.FindMember("data");
    if (name == payload.MemberEnd() || !name->value.IsString() || name->value != "menuClicked") return;
    if (data == payload.MemberEnd() || !data->value.IsString()) return;
    // The clicked item travels as a bare pointer beside the JSON text; on_menu_command() sets it.
    // An event without one is dropped, as the branches below need the item's check state.
    auto* item = static_cast<player::PlayerMenuItem*>(appEvent->getUserData());
    // A checked item stands for the setting already in force. Stopping here keeps a second click
    // on the current size or direction from restarting the player for nothing.
    if (!item || item->isChecked()) return;
    const std::string menuId(data->value.GetString(), data->value.GetStringLength());

    if (menuId == "CLOSE_MENU" || menuId == "EXIT_MENU") {
        closeHost();
    } else if (menuId == "REFRESH_MENU") {
        restartHost();
    } else if (begins_with(menuId, "VIEW_SCALE_MENU_")) {
        // 16 is the length of "VIEW_SCALE_MENU_", so "VIEW_SCALE_MENU_75" leaves "75" and gives a
        // zoom of 0.75.
        const float zoom = static_cast<float>(std::atof(menuId.c_str() + 16) / 100.0);
        _launchConfig.setViewZoom(zoom);
        if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) view->setFrameZoomFactor(zoom);
        // The zoom items act as a radio group. All are cleared first and the clicked one is
        // checked afterwards; in the reverse order the loop would clear it again.
        for (player::PlayerMenuItem* zoomItem : zoomItems)
            if (zoomItem) zoomItem->changeChecked(false);
        item->changeChecked(true);
        RECT rect;
        GetWindowRect(_window, &rect);
        // Position and width are kept; the height measured after the zoom grows by one menu bar.
        MoveWindow(_window, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top + GetSystemMetrics(SM_CYMENU), FALSE);
        SendMessageW(_window, WM_MOVE, 0, 0);
    } else if (begins_with(menuId, "VIEWSIZE_ITEM_MENU_")) {
        const ScreenPresetTable* presets = ScreenPresetTable::getInstance();
        // 19 is the length of "VIEWSIZE_ITEM_MENU_". "VIEWSIZE_ITEM_MENU_3" gives index 3, the
        // 750x1334 preset.
        const int index = std::atoi(menuId.c_str() + 19);
        // An id that names no preset is not a size command.
        if (index < 0 || index >= presets->count()) return;
        const ScreenPreset preset = presets->at(index);
        engine::Size size(static_cast<float>(preset.width), static_cast<float>(preset.height));
        // Presets are stored in portrait form, so in a wide view 750x1334 becomes 1334x750.
        if (_launchConfig.isWideView()) std::swap(size.width, size.height);
        _launchConfig.setViewSize(size);
        // Recorded before the switch, so that the new player can open where this window stands.
        _launchConfig.setWindowPosition(
            engine::Vec2(static_cast<float>(getWindowLeft()), static_cast<float>(getWindowTop())));
        switchToProject(_launchConfig);
    } else if (menuId == "DIRECTION_PORTRAIT_MENU") {
        // The open window is not turned. The direction is changed in the configuration, and a new
        // player started with it takes over from this one.
        _launchConfig.makeTallView();
        switchToProject(_launchConfig);
    } else if (menuId == "DIRECTION_LANDSCAPE_MENU") {
        _launchConfig.makeWideView();
        switchToProject(_launchConfig);
    } else if (menuId == "ABOUT_MENUITEM") {
        show_about_dialog();
    }
}

void SimulatorWin::onProjectFolderDropped(engine::EventCustom* event) {
    auto* appEvent = dynamic_cast<AppEvent*>(event);
    if (!appEvent) return;
    const std::string folder = appEvent->getPayload() + "/";
    const std::string manifestPath = folder + "config.json";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Checked before anything is changed, so dropping a plain file, or a folder without a
    // "config.json", leaves the current project as it is.
    if (!files->isDirectoryExist(folder) || !files->isFileExist(manifestPath)) return;
    ProjectManifest* manifest = ProjectManifest::getInstance();
    manifest->loadManifest(manifestPath);
    // The dropped folder becomes both the project and the writable folder. This player keeps
    // running, and the debug runtime is handed the updated configuration at the end.
    _launchConfig.setProjectFolder(folder);
    _launchConfig.setEntryScript(manifest->getStartScript());
    _launchConfig.setWritableFolder(folder);
    DebugRuntime::getInstance()->adoptLaunchConfig(_launchConfig);
}

void SimulatorWin::requestClose() {
    // SendMessageW returns after the close message has been handled. It passes through
    // host_window_procedure to the engine's own procedure, whereas closeHost() ends the director
    // directly.
    SendMessageW(native_window_of(engine::Director::getInstance()->getOpenGLView()), WM_CLOSE, 0, 0);
}
