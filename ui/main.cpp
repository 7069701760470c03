#include "Session.h"

int main(int argc, char** argv) { return zintara::lancerZintara(argc, argv); }
