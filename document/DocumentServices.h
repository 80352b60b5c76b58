#pragma once
// Connects the page documents with the picture objects and the items: installs the page
// document's picture operations (IPagePictures), the picture objects' page host
// (IPictureHost), the text item edits (ITextItemEdits), the items' page resolver and the items'
// view of the pool pictures (IPoolPictures), and names the stored item and picture classes. The
// program calls it once at start-up, before the first page opens; the windows may install
// their own picture host or resolver afterwards.
void InstallDocumentServices();
// Removes all five (tests).
void RemoveDocumentServices();
