// The result codes of the sprite library; 0 is success.
#pragma once

enum SPX_Result : int {
    SPX_OK = 0,
    SPX_ERR_CREATE = 3,      // an object cannot be created, or an index names nothing
    SPX_ERR_NOT_FOUND = 4,   // no bitmap has the id; a code out of range
    SPX_ERR_OPEN = 5,        // the file name resolves to no file, or the memory stream cannot open
    SPX_ERR_FORMAT = 7,      // a tile set mode or element type the format does not have
    SPX_ERR_READ = 11,       // the file cannot be read, the data ends early or holds impossible counts
    SPX_ERR_HEADER = 12,     // wrong magic or a version outside 10..12
};
