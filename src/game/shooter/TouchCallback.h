#pragma once
// A multicast callback taking the aim direction; subscribers keep the id to leave again.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

class TouchCallback {
  public:
    using Handler = std::function<void(engine::Vec2)>;

    int Add(Handler handler) {
        const int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    // A handler may subscribe or leave during the call; it then takes effect next time.
    void operator()(engine::Vec2 direction) const {
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) handler(direction);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};
