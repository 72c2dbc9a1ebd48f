#include "GameFlow/GameFlow.h"

#include <set>

#include "core/Factory.h"

namespace {
GameFlow* g_active = nullptr;
}

GameFlow::GameFlow() : m_previousActive(g_active) { g_active = this; }

GameFlow::~GameFlow() {
    m_openedElements.save();
    m_games.clear();
    if (g_active == this) g_active = m_previousActive;
}

GameFlow* GameFlow::active() { return g_active; }

void GameFlow::loadGames(const std::string& listPath) {
    m_openedElements.setup();
    m_library.load(listPath);
    for (const std::string& name : m_library.getGameNames()) loadGame(name);
}

void GameFlow::loadGame(const std::string& name) {
    if (m_games.count(name)) return;
    LogicEpisode* episode = m_library.findEpisode(name);
    if (!episode) return;
    std::unique_ptr<Game> game = Factory::createOrDefault<Game>(episode->getGameType());
    game->init(episode);
    Game* raw = game.get();
    m_games.emplace(name, std::move(game));
    raw->reset(0);
    if (raw->getProgress(false, false, false).first != 0) raw->unlock();
}

void GameFlow::clear() {
    m_openedElements.save();
    m_openedElements.clearMainLists();
    m_games.clear();
    m_packageMadeReactions.clear();
    m_currentGameName.clear();
    m_library.clear();
}

Game* GameFlow::findGame(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = m_games.find(name);
    return it == m_games.end() ? nullptr : it->second.get();
}

std::pair<uint32_t, uint32_t> GameFlow::getElementCounts(const std::string& lastGame, bool withStart) {
    std::set<std::string> opened;
    std::set<std::string> total;
    bool counting = true;
    for (const std::string& name : m_library.getPackageGames(m_library.getMainGame(), true)) {
        Game* game = findGame(name);
        if (game) {
            static const std::set<std::string> none;
            const LogicEpisode* episode = game->getEpisode();
            const std::set<std::string>& excluded = withStart || !episode ? none : episode->getStartElements();
            if (counting && game->isUnlockedOrByEpisode()) {
                for (const auto& entry : game->getOpenedElements())
                    if (!excluded.count(entry.first)) opened.insert(entry.first);
            }
            for (const auto& entry : game->getElements())
                if (!excluded.count(entry.first)) total.insert(entry.first);
        }
        if (!lastGame.empty() && lastGame == name) counting = false;
    }
    return {static_cast<uint32_t>(opened.size()), static_cast<uint32_t>(total.size())};
}
