// Anchor of the game library, so that it builds while its folders fill up.
namespace VAVADID_GAME_LIBRARY {
int fLibraryAnchor() { return 0; }
}
