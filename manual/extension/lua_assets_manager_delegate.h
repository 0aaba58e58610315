#pragma once

#include "engine/base/Ref.h"
#include "engine/extension/AssetsManager.h"

// An assets manager's delegate for scripts: progress, success and errors run
// the handlers of kinds 31 to 33 kept on the delegate itself. The manager's
// user object holds it; when that goes it takes itself out of the manager,
// so the manager never calls a freed delegate.
class LuaAssetsManagerDelegateProtocol : public engine::Ref,
                                         public engine::extension::AssetsManagerDelegateProtocol {
public:
    explicit LuaAssetsManagerDelegateProtocol(engine::extension::AssetsManager* manager) : _manager(manager) {}
    ~LuaAssetsManagerDelegateProtocol() override;

    void forwardError(int errorCode) override;
    void forwardProgress(int percent) override;
    void forwardSuccess() override;

private:
    engine::extension::AssetsManager* _manager;
};
