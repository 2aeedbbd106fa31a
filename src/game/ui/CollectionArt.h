#pragma once
// Small pictures of the shop (the pointing hand, the best-score star), drawn in code and registered
// with the running renderer on first use.
#include <string>

namespace CollectionArt {

// A pointing hand, its finger tip at the bottom centre.
std::string HandIcon();
// A gold star beside the best score.
std::string Star();

}  // namespace CollectionArt
