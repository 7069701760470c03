// The library only carries the artwork as resources; the archiver needs at
// least one object of its own.
namespace zintara {
int imagesLibraryAnchor = 0;
}
