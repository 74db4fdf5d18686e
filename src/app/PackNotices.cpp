/*
 * Passes the pack's unusable files on from the file store's listener to the notice layer.
 * unusable() logs a name and queues it, and the scheduled tell() later posts one general notice
 * followed by each name.
 */
#include "app/PackNotices.h"

#include "app/NoticeLayer.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/scene/Scene.h"

#include <cstdio>

void PackNotices::watch()
{
    NoticeLayer::shared();   // makes the overlay
    engine::Scene* overlay = engine::Engine::shared().overlay();
    // A second call stops here, so there is one node and one listener.
    for (const auto& child : overlay->children())
        if (dynamic_cast<PackNotices*>(child.get()))
            return;
    auto* notices = engine::makeAutoreleased<PackNotices>();
    overlay->addChild(notices);
    notices->schedule(&PackNotices::tell);
}

PackNotices::PackNotices()
{
    engine::Files::shared().setUnusableListener([this](const std::string& name) { unusable(name); });
}

PackNotices::~PackNotices()
{
    // The listener holds this pointer, so it must not outlive the node.
    engine::Files::shared().setUnusableListener(nullptr);
}

void PackNotices::unusable(const std::string& name)
{
    // insert() reports false for a name already told, which keeps repeated failures quiet.
    if (!told_.insert(name).second)
        return;
    std::fprintf(stderr, "the pack's file %s is missing or damaged; the game goes on without it\n",
                 name.c_str());
    waiting_.push_back(name);
}

void PackNotices::tell(float)
{
    if (waiting_.empty())
        return;
    NoticeLayer::post(Notice::PackDamaged);
    for (const std::string& name : waiting_)
        NoticeLayer::post(name);
    waiting_.clear();
}
