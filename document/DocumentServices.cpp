/*
 * Holds the one instance of each service and hands its address to the page, picture and item code.
 * The instances are static, so the pointers stay valid for as long as they are installed.
 * Installing also registers the item and picture classes; removing resets the five hooks but
 * leaves those registrations in place.
 */
#include "document/DocumentServices.h"

#include "document/DocItemPageHost.h"
#include "document/DocPagePictures.h"
#include "document/DocPictureHost.h"
#include "document/DocTextItemEdits.h"
#include "items/ItemBase.h"
#include "items/PoolPictures.h"
#include "pictures/PictureClasses.h"
#include "pictures/PoolPictureAccess.h"
#include "widgets/PictureItemClasses.h"

namespace {
CDocPagePictures g_pictures;
CDocPictureHost g_pictureHost;
CDocTextItemEdits g_textEdits;
CPoolPictureAccess g_poolPictures;
}  // namespace

void InstallDocumentServices() {
    RegisterItemClasses();
    RegisterPictureClasses();
    RegisterPictureItemClasses();
    SetPagePictures(&g_pictures);
    SetPictureHost(&g_pictureHost);
    SetTextItemEdits(&g_textEdits);
    SetItemPageResolver(&CDocItemPageHost::Resolve);
    SetPoolPictures(&g_poolPictures);
}

void RemoveDocumentServices() {
    SetPagePictures(nullptr);
    SetPictureHost(nullptr);
    SetTextItemEdits(nullptr);
    SetItemPageResolver(nullptr);
    SetPoolPictures(nullptr);
}
