/*
 * Exports marked classes when OMBRIX_BUILD is defined and imports them otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(OMBRIX_BUILD)
#define OMBRIX_EXPORT Q_DECL_EXPORT
#else
#define OMBRIX_EXPORT Q_DECL_IMPORT
#endif
