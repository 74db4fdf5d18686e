// The text report of `spxtool info`: what a loaded sprite file holds.
#pragma once

#include <iosfwd>
#include <string>

class SPX_Data;

// imageName is the name the images were loaded after (SPX_Data::LoadBitmap).
void PrintSpriteInfo(const SPX_Data& data, const std::string& imageName, std::ostream& out);
// A short description of a load result code.
const char* DescribeResult(int code);
