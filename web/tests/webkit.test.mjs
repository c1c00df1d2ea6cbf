// The page in WebKit (WebKitGTK, the engine of Safari on the iPad) over WebDriver.
import { describe } from 'node:test';

import { startWebKit } from './engines.mjs';
import { mainFlows } from './flows.mjs';

describe('in WebKit', () => mainFlows(startWebKit));
