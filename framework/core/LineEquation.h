#pragma once

// The line a·x + b·y + c = 0.
struct LineEquation
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};
