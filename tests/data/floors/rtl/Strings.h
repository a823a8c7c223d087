#pragma once
int Length(const char* S);
